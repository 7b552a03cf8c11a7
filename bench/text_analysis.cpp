// Text analysis throughput (split + tag + chunk) with the real dictionary, by the hand-written rules
// (/0) and by the trained tagger (/1); the dictionary's and the tagger model's load time and resident
// size; and both taggers' accuracy on the test split of the Universal Dependencies English Web
// Treebank: universal part-of-speech tags (the trained tagger's own) and the classes the chunker
// reads (both taggers' tags mapped to them the same way).
//
//   build/bin/bench_text_analysis [--benchmark_filter=...]
//
// The prose is every .txt file under $KORVEL_BENCH_CORPUS (for example the eval documents), or the
// bundled samples when it is not set, repeated to at least 4 MB. The treebank is
// $KORVEL_BENCH_TREEBANK, or ../shared/treebanks/en beside the checkout.

#include "BenchSupport.h"
#include "extraction/TextSource.h"
#include "platform/Files.h"
#include "text/Dictionary.h"
#include "text/SentenceParser.h"
#include "text/TaggerModel.h"
#include "text/TaggerTraining.h"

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

const CTaggerModel& ShippedTagger()
{
    static const CTaggerModel model = CTaggerModel::Load(EnglishTaggerModelFile(ProgramDirectory()));
    return model;
}

void BM_TaggerModelLoad(benchmark::State& state)
{
    double residentMB = 0;
    for (auto _ : state) {
        const double before = ResidentMB();
        const CTaggerModel model = CTaggerModel::Load(EnglishTaggerModelFile(ProgramDirectory()));
        residentMB = std::max(residentMB, ResidentMB() - before);
        benchmark::DoNotOptimize(model);
    }
    state.counters["resident_MB"] = residentMB;
}
BENCHMARK(BM_TaggerModelLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TaggerAccuracy(benchmark::State& state)
{
    const char* folder = std::getenv("KORVEL_BENCH_TREEBANK");
    const fs::path treebank = folder ? fs::path(folder) : fs::path(KORVEL_SOURCE_DIR) / "../shared/treebanks/en";
    const auto sentences = ReadTreebank(treebank / "test.conllu");
    TaggerAccuracy trained, rules;
    for (auto _ : state) {
        trained = MeasureTrainedTagger(ShippedTagger(), ProgramDictionary(), sentences);
        rules = MeasureRuleTagger(ProgramDictionary(), sentences);
    }
    state.counters["words"] = static_cast<double>(trained.words);
    state.counters["trained_universal_%"] = trained.UniversalPercent();
    state.counters["trained_classes_%"] = trained.ClassPercent();
    state.counters["rules_classes_%"] = rules.ClassPercent();
}
BENCHMARK(BM_TaggerAccuracy)->Unit(benchmark::kMillisecond)->Iterations(1);

/// Arg 0: the hand-written rules tag; 1: the trained tagger.
void BM_SplitTagChunk(benchmark::State& state)
{
    const std::string prose = LoadProse();
    const IDictionary& dictionary = ProgramDictionary();
    std::size_t phrases = 0;
    CSentenceParser parser(dictionary, state.range(0) == 1 ? &ShippedTagger() : nullptr);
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
BENCHMARK(BM_SplitTagChunk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
