// The thesaurus weight recalculation over 50,000 words and 50,000 phrases: the weights alone, and
// the whole recalculate-and-rewrite into a SQLite data source.
//
//   build/bin/bench_thesaurus_recalc

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "BenchSupport.h"
#include "extraction/ExtractionSettings.h"
#include "platform/Odbc.h"
#include "thesaurus/ThesaurusRows.h"
#include "thesaurus/ThesaurusSchema.h"
#include "thesaurus/ThesaurusUpdate.h"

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
    const ExtractionSettings settings;
    FillCaches(thesaurus);
    CNullProgress progress;
    for (auto _ : state) RecalculateWeights(thesaurus, settings, progress);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 100000));
}
BENCHMARK(BM_RecalculateWeights)->Unit(benchmark::kMillisecond);

void BM_RecalculateAndRewrite(benchmark::State& state)
{
    std::string pattern = (fs::temp_directory_path() / "korvel-recalc-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    std::ofstream(folder / "odbcinst.ini") << "[SQLite3]\nDriver=libsqlite3odbc.so\n";
    std::ofstream(folder / "odbc.ini") << "[BenchRecalc]\nDriver=SQLite3\nDatabase=" << (folder / "t.sqlite").string()
                                       << "\n";
    setenv("ODBCSYSINI", folder.c_str(), 1);
    {
        COdbcConnection database("DSN=BenchRecalc;");
        CreateThesaurusTables(database);
    }
    ThesaurusCaches thesaurus;
    const ExtractionSettings settings;
    FillCaches(thesaurus);
    CQuietPrompts prompts;
    for (auto _ : state)
        if (!RecalculateAndRewrite(thesaurus, settings, "DSN=BenchRecalc;", prompts))
            state.SkipWithError("the rewrite failed");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 100000));
    fs::remove_all(folder);
}
BENCHMARK(BM_RecalculateAndRewrite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
