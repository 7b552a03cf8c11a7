// Text analysis throughput (split + tag + chunk) with the real dictionary, and the dictionary's
// load time and resident size.
//
//   build/bin/bench_text_analysis [--benchmark_filter=...]
//
// The prose is every .txt file under $KORVEL_BENCH_CORPUS (for example the eval documents), or the
// bundled samples when it is not set, repeated to at least 4 MB.

#include "BenchSupport.h"
#include "extraction/TextSource.h"
#include "platform/Files.h"
#include "text/Dictionary.h"
#include "text/SentenceParser.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

const fs::path kDictionaryFolder = ProgramDirectory() / "dict";

std::string LoadProse()
{
    const char* corpus = std::getenv("KORVEL_BENCH_CORPUS");
    const fs::path folder = corpus ? fs::path(corpus) : fs::path(KORVEL_SOURCE_DIR) / "samples";
    std::string prose;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            prose += ReadWholeFile(entry.path()).value_or("") + "\n";
    if (prose.empty()) throw std::runtime_error("no .txt prose under " + folder.string());
    const std::string once = prose;
    while (prose.size() < 4 * 1024 * 1024) prose += once;
    return prose;
}

// Registered first, so that its first load happens in a process that has not loaded one yet.
void BM_DictionaryLoad(benchmark::State& state)
{
    double residentMB = 0;  // the first load shows it; later loads may reuse freed pages
    for (auto _ : state) {
        const double before = ResidentMB();
        CDictionary dictionary(kDictionaryFolder);
        if (!dictionary.LoadDictionary()) state.SkipWithError("dictionary does not load");
        residentMB = std::max(residentMB, ResidentMB() - before);
        benchmark::DoNotOptimize(dictionary);
    }
    state.counters["resident_MB"] = residentMB;
}
BENCHMARK(BM_DictionaryLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SplitTagChunk(benchmark::State& state)
{
    const std::string prose = LoadProse();
    const IDictionary& dictionary = ProgramDictionary();
    std::size_t phrases = 0;
    CSentenceParser parser(dictionary);
    for (auto _ : state) {
        CTextSource source(prose);
        while (!source.AtEnd()) {
            const std::string_view sentence = source.ReadSentence();
            if (sentence.empty()) continue;
            parser.Parse(sentence, true);
            phrases += parser.Phrases().phrases.size();
        }
    }
    benchmark::DoNotOptimize(phrases);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * prose.size()));
}
BENCHMARK(BM_SplitTagChunk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
