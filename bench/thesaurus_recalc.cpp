// The thesaurus weight recalculation over 50,000 words and 50,000 phrases: the weights alone, and
// the whole recalculate-and-rewrite; and the update after one document on 40,000 rows. The writes
// run against a SQLite file of their own, or against the data sources KORVEL_BENCH_DATA_SOURCES
// names (bench/thesaurus_writes.sh: SQLite and PostgreSQL on loopback).
//
//   build/bin/bench_thesaurus_recalc

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "BenchSupport.h"
#include "app/ThesaurusUpdateCommand.h"
#include "extraction/ExtractionSettings.h"
#include "extraction/KeyphraseResults.h"
#include "platform/Odbc.h"
#include "thesaurus/ThesaurusRows.h"
#include "thesaurus/ThesaurusSchema.h"

namespace {

namespace fs = std::filesystem;

/// 50,000 words and 50,000 phrases of two to four of them.
void FillCaches(ThesaurusCaches& thesaurus)
{
    std::mt19937 random(3);
    for (int i = 0; i < 50000; ++i) thesaurus.keywords.push_back({0, "word" + std::to_string(i)});
    std::uniform_int_distribution<int> word(0, 49999);
    for (int i = 0; i < 50000; ++i) {
        std::string phrase = thesaurus.keywords[static_cast<std::size_t>(word(random))].keyword;
        for (int more = 1 + static_cast<int>(random() % 3); more > 0; --more)
            phrase += " " + thesaurus.keywords[static_cast<std::size_t>(word(random))].keyword;
        thesaurus.keyphrases.push_back({"s", 0, phrase});
    }
}

void BM_RecalculateWeights(benchmark::State& state)
{
    ThesaurusCaches thesaurus;
    const WordWeightRule rule;
    FillCaches(thesaurus);
    CNullProgress progress;
    for (auto _ : state) RecalculateWeights(thesaurus, rule, progress);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 100000));
}
BENCHMARK(BM_RecalculateWeights)->Unit(benchmark::kMillisecond);

/// The data sources the write benchmarks run against: KORVEL_BENCH_DATA_SOURCES ("A B ..."), as
/// bench/thesaurus_writes.sh sets it for the test databases, or a SQLite file of their own.
std::vector<std::string> DataSources()
{
    if (const char* named = std::getenv("KORVEL_BENCH_DATA_SOURCES")) {
        std::vector<std::string> sources;
        std::istringstream words(named);
        for (std::string source; words >> source;) sources.push_back(source);
        return sources;
    }
    std::string pattern = (fs::temp_directory_path() / "korvel-recalc-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    std::ofstream(folder / "odbcinst.ini") << "[SQLite3]\nDriver=libsqlite3odbc.so\n";
    std::ofstream(folder / "odbc.ini") << "[BenchRecalc]\nDriver=SQLite3\nDatabase=" << (folder / "t.sqlite").string()
                                       << "\n";
    setenv("ODBCSYSINI", folder.c_str(), 1);
    return {"BenchRecalc"};
}

/// Empty tables in the data source, then `words` words and `phrases` phrases written by one update.
ThesaurusCaches FilledThesaurus(const std::string& connection, int words, int phrases)
{
    {
        COdbcConnection database(connection);
        database.Execute("drop table if exists keyword_table");
        database.Execute("drop table if exists keyphrase_table");
        CreateThesaurusTables(database);
    }
    ThesaurusCaches filled;
    FillCaches(filled);
    ThesaurusCaches thesaurus;
    thesaurus.complete = true;
    PendingPhrases pending;
    for (int i = 0; i < words; ++i) pending.newWords.push_back(filled.keywords[static_cast<std::size_t>(i)].keyword);
    for (int i = 0; i < phrases; ++i) pending.userPhrases.push_back(filled.keyphrases[static_cast<std::size_t>(i)].keyphrase);
    CQuietPrompts prompts;
    if (!RunThesaurusUpdate(thesaurus, pending, ExtractionSettings{}, connection, prompts))
        throw std::runtime_error("the thesaurus could not be filled");
    return thesaurus;
}

/// Recalculates 50,000 words and 50,000 phrases and rewrites both tables: the weight of a word in
/// phrases changes every time, so every run writes every row.
void BM_RecalculateAndRewrite(benchmark::State& state, const std::string& dataSource)
{
    const std::string connection = "DSN=" + dataSource + ";";
    ThesaurusCaches thesaurus = FilledThesaurus(connection, 50000, 50000);
    WordWeightRule rule;
    CQuietPrompts prompts;
    for (auto _ : state) {
        rule.wordInPhraseWeightIndex = (rule.wordInPhraseWeightIndex + 1) % 10;
        if (!RecalculateAndRewrite(thesaurus, rule, connection, prompts))
            state.SkipWithError("the rewrite failed");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 100000));
}

/// The update after extracting one document: ten new phrases into a thesaurus of 20,000 words and
/// 20,000 phrases, which it reads, merges, recalculates and rewrites.
void BM_OneDocumentUpdate(benchmark::State& state, const std::string& dataSource)
{
    const std::string connection = "DSN=" + dataSource + ";";
    ThesaurusCaches thesaurus = FilledThesaurus(connection, 20000, 20000);
    CQuietPrompts prompts;
    int document = 0;
    for (auto _ : state) {
        PendingPhrases pending;
        for (int i = 0; i < 10; ++i)
            pending.newPhrases.push_back({{"/doc" + std::to_string(document)},
                                          "new phrase " + std::to_string(document) + " " + std::to_string(i)});
        ++document;
        if (!RunThesaurusUpdate(thesaurus, pending, ExtractionSettings{}, connection, prompts))
            state.SkipWithError("the update failed");
    }
}

const bool registered = [] {
    for (const std::string& source : DataSources()) {
        benchmark::RegisterBenchmark(("BM_RecalculateAndRewrite/" + source).c_str(), BM_RecalculateAndRewrite, source)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("BM_OneDocumentUpdate/" + source).c_str(), BM_OneDocumentUpdate, source)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
