// Corpus throughput of the whole extraction against a thesaurus in the SQLite ODBC driver:
// text analysis alone, full extraction with an empty thesaurus, and with one of 20,000 words and
// 20,000 phrases. Documents are generated prose of a few KB each.
//
//   build/bin/bench_corpus_extraction
//
// bytes_per_second and items_per_second (documents) are the figures; resident_MB after each run
// at two corpus sizes shows whether memory grows with the number of documents.

#include "BenchSupport.h"
#include "app/ActionLog.h"
#include "app/ExtractionCommand.h"
#include "app/KorvelDoc.h"
#include "app/OdbcThesaurusLookup.h"
#include "extraction/TextSource.h"
#include "platform/Files.h"
#include "platform/Odbc.h"
#include "text/Dictionary.h"
#include "text/SentenceParser.h"
#include "thesaurus/ThesaurusDatabase.h"
#include "thesaurus/ThesaurusSchema.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;

// NounGroup draws from this list, and FillLarge also stores every entry as a thesaurus word, so a
// change here moves both the corpus text and the lookup hits.
const char* const kNouns[] = {
    "system", "network", "model", "data", "algorithm", "method", "analysis", "structure", "process", "control",
    "information", "retrieval", "index", "query", "document", "collection", "term", "phrase", "thesaurus",
    "database", "server", "client", "protocol", "signal", "filter", "image", "feature", "classifier", "graph",
    "node", "edge", "tree", "cluster", "vector", "matrix", "function", "parameter", "estimate", "error", "noise",
    "sensor", "robot", "controller", "circuit", "device", "memory", "cache", "compiler", "language", "grammar",
    "parser", "word", "sentence", "text", "corpus", "library", "catalogue", "record", "field", "schema", "table",
    "engine", "search", "ranking", "score", "weight", "frequency", "measure", "evaluation", "experiment",
    "simulation", "performance", "speed", "throughput", "latency", "bandwidth", "channel", "power", "energy",
    "optimization", "constraint", "solution", "problem", "theory", "framework", "architecture", "interface",
    "user", "agent", "knowledge", "ontology", "concept", "hierarchy", "category", "topic", "keyword", "web", "page",
};
const char* const kAdjectives[] = {
    "adaptive", "automatic", "distributed", "efficient", "robust", "linear", "nonlinear", "statistical", "neural",
    "semantic", "digital", "dynamic", "optimal", "hierarchical", "probabilistic", "parallel", "scalable", "novel",
    "accurate", "fuzzy", "discrete", "continuous", "real-time", "large-scale", "multiple", "local", "global",
    "relevant", "domain-specific", "supervised",
};
const char* const kVerbs[] = {
    "improves", "reduces", "describes", "presents", "computes", "supports", "combines", "extends", "predicts",
    "selects", "ranks", "indexes", "controls", "measures", "reaches",
};

template <typename T, std::size_t N>
const char* Pick(std::mt19937& random, const T (&words)[N])
{
    // The distribution includes both ends, hence N - 1: with N as the upper bound a draw could
    // read past the array.
    return words[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// Gives one to three words: an adjective and a modifying noun each come with even odds, and the
// head noun is always there, made plural about one time in three.
std::string NounGroup(std::mt19937& random)
{
    std::string group;
    if (random() % 2) group += std::string(Pick(random, kAdjectives)) + " ";
    if (random() % 2) group += std::string(Pick(random, kNouns)) + " ";
    return group + Pick(random, kNouns) + (random() % 3 == 0 ? "s" : "");
}

std::string Sentence(std::mt19937& random)
{
    std::string sentence = "The " + NounGroup(random) + " " + Pick(random, kVerbs) + " the " + NounGroup(random);
    if (random() % 2) sentence += " of " + NounGroup(random);
    if (random() % 3 == 0) sentence += " with a " + NounGroup(random);
    // The trailing space lets sentences be appended one after another without running together.
    sentence += ". ";
    return sentence;
}

/// A folder of generated documents, about 4 KB each.
class CCorpus {
public:
    // The fixed seed and the single generator running through all documents make a larger corpus
    // start with the same files as a smaller one: the first 500 of 2,000 documents equal the
    // corpus of 500.
    explicit CCorpus(int documents)
    {
        std::mt19937 random(42);
        for (int d = 0; d < documents; ++d) {
            // Whole sentences are added until the text reaches 4,000 bytes, so each document runs
            // over by at most one sentence and its paragraph break.
            std::string text;
            while (text.size() < 4000) text += Sentence(random) + (random() % 6 == 0 ? "\n\n" : "");
            const fs::path file = folder_.Path() / ("doc" + std::to_string(d) + ".txt");
            // The temporary stream closes at the end of the statement, so the file is complete
            // before anyone reads it. Binary mode keeps its size equal to what bytes_ counts.
            std::ofstream(file, std::ios::binary) << text;
            paths_.push_back(file.string());
            bytes_ += text.size();
        }
    }
    const std::vector<std::string>& Paths() const { return paths_; }
    std::size_t Bytes() const { return bytes_; }

private:
    // A member of its own, so that the folder is removed even when the corpus constructor throws
    // halfway: the destructor of a finished member still runs then, that of CCorpus does not.
    struct Folder {
        Folder()
        {
            // mkdtemp writes the chosen name over the X characters, so it needs a mutable buffer
            // that it can change in place.
            std::string pattern = (fs::temp_directory_path() / "korvel-corpus-XXXXXX").string();
            path_ = mkdtemp(pattern.data());
        }
        ~Folder() { fs::remove_all(path_); }
        const fs::path& Path() const { return path_; }
        fs::path path_;
    } folder_;
    std::vector<std::string> paths_;
    std::size_t bytes_ = 0;
};

/// Two SQLite data sources in a private ODBC set-up: one empty, one with a large thesaurus.
class CBenchDataSources {
public:
    // The order matters: the folder and both ini files must exist and ODBCSYSINI must point at
    // them before the first connection, because the driver manager finds the data source names
    // there.
    CBenchDataSources()
    {
        std::string pattern = (fs::temp_directory_path() / "korvel-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        // With pooling on, the driver manager keeps a closed connection for reuse, here for up to
        // 120 seconds, so extractions that follow one another need not each pay for a full
        // connect.
        std::ofstream(folder_ / "odbcinst.ini") << "[ODBC]\nPooling=Yes\n\n[SQLite3]\nDriver=libsqlite3odbc.so\n"
                                                   "CPTimeout=120\n";
        std::ofstream(folder_ / "odbc.ini") << "[BenchEmpty]\nDriver=SQLite3\nDatabase=" << (folder_ / "empty.sqlite").string()
                                            << "\n\n[BenchLarge]\nDriver=SQLite3\nDatabase="
                                            << (folder_ / "large.sqlite").string() << "\n";
        // The last argument replaces a value already in the environment, so the run uses these
        // data sources and not the machine's own.
        setenv("ODBCSYSINI", folder_.c_str(), 1);
        COdbcConnection empty("DSN=BenchEmpty;");
        CreateThesaurusTables(empty);
        FillLarge();
    }
    ~CBenchDataSources() { fs::remove_all(folder_); }
    const fs::path& Folder() const { return folder_; }

private:
    /// 20,000 words and 20,000 phrases; the generator's own words and pairs among them, so that
    /// lookups hit as well as miss.
    void FillLarge()
    {
        COdbcConnection database("DSN=BenchLarge;");
        CreateThesaurusTables(database);
        // One transaction spans all 40,000 inserts. Without it SQLite would commit every row on
        // its own, and filling would take far longer.
        database.BeginTransaction();
        COdbcStatement word = database.Prepare("insert into keyword_table(keyword, weight) values (?, ?)");
        COdbcStatement phrase = database.Prepare("insert into keyphrase_table(keyphrase, weight, type) values (?, ?, 's')");
        std::mt19937 random(7);
        for (int i = 0; i < 20000; ++i) {
            // The list has 98 nouns, so row 97 is "page" and row 98 is "keyword98", a word the
            // generated prose never contains.
            const std::string text = i < static_cast<int>(std::size(kNouns)) ? kNouns[i] : "keyword" + std::to_string(i);
            word.SetText(1, text);
            word.SetDouble(2, 1 + random() % 10);
            word.Execute();
        }
        for (int i = 0; i < 20000; ++i) {
            // Pairs are drawn with repetition: 30 adjectives and 98 nouns give 2,940 different
            // pairs for 3,000 draws, so some phrases fill more than one row.
            const std::string text = i < 3000 ? std::string(Pick(random, kAdjectives)) + " " + Pick(random, kNouns)
                                              : "phrase " + std::to_string(i);
            phrase.SetText(1, text);
            phrase.SetDouble(2, 1 + random() % 10);
            phrase.Execute();
        }
        // Other connections see the rows only after this, so it has to come before the first
        // extraction.
        database.Commit();
    }

    fs::path folder_;
};

// Built on the first call and kept until the program exits, so both extraction benchmarks share
// one filled database. A run filtered to the text analysis never creates it.
const CBenchDataSources& DataSources()
{
    static const CBenchDataSources sources;
    return sources;
}

// Writing the corpus stays outside the timed loop, while reading the files back is part of what is
// timed. One parser serves all documents of an iteration.
void BM_TextAnalysis(benchmark::State& state)
{
    const CCorpus corpus(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::size_t phrases = 0;
        CSentenceParser parser(ProgramDictionary());
        for (const std::string& path : corpus.Paths()) {
            CTextSource source(std::move(*ReadDocumentText(path).text));
            while (!source.AtEnd()) {
                const std::string_view sentence = source.ReadSentence();
                // An empty sentence does not mean the end of the text; only AtEnd ends the loop.
                if (sentence.empty()) continue;
                parser.Parse(sentence, true);
                phrases += parser.Phrases().phrases.size();
            }
        }
        // Uses the count, so that the compiler cannot drop the work that leads to it.
        benchmark::DoNotOptimize(phrases);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.Bytes()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * corpus.Paths().size()));
}

// Shared body of the two extraction benchmarks, which differ only in the data source. The
// databases and the corpus are made ready before the timed loop starts.
void RunExtraction(benchmark::State& state, const char* dataSource)
{
    const CBenchDataSources& sources = DataSources();
    const CCorpus corpus(static_cast<int>(state.range(0)));
    const CActionLog log(sources.Folder());
    for (auto _ : state) {
        // Document, lookup and prompts are new in each iteration, so no result or message count
        // carries over from the one before.
        CKorvelDoc document;
        document.selectedDocuments = corpus.Paths();
        COdbcThesaurusLookup thesaurus(std::string("DSN=") + dataSource + ";");
        CQuietPrompts prompts;
        ExtractionCommandServices services{ProgramDictionary(), thesaurus, prompts, log, sources.Folder()};
        // A run that stops early or shows a message would look fast, so it is reported as an error
        // instead of a time.
        if (RunExtractionCommand(document, services) != ExtractionOutcome::Finished || prompts.messages)
            state.SkipWithError("the extraction reported a failure");
        // Read while the document and its results are still alive, so they count towards the
        // figure. Each iteration overwrites it and the last one is reported.
        state.counters["resident_MB"] = ResidentMB();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.Bytes()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * corpus.Paths().size()));
}

void BM_ExtractEmptyThesaurus(benchmark::State& state) { RunExtraction(state, "BenchEmpty"); }
void BM_ExtractLargeThesaurus(benchmark::State& state) { RunExtraction(state, "BenchLarge"); }

BENCHMARK(BM_TextAnalysis)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractEmptyThesaurus)->Arg(500)->Unit(benchmark::kMillisecond);
// The argument is the number of documents. Four times as many against the same thesaurus makes the
// two resident_MB figures comparable.
BENCHMARK(BM_ExtractLargeThesaurus)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
