// Training the learned ranking's boosted trees on 200,000 candidates with every feature, about the
// candidates of a few thousand training documents; and scoring them with the trees. Training
// should stay well under a minute on two cores.
//
//   build/bin/bench_ranking_training

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "extraction/BoostedTrees.h"
#include "extraction/RankingModel.h"
#include "extraction/TreeBooster.h"

namespace {

constexpr std::size_t kCandidates = 200000;
constexpr std::size_t kFeatures = CRankingModel::kFeatureCount;

/// Features of mixed scales, and labels that depend on a handful of them with some noise, about
/// one candidate in twelve a keyphrase, as in real training sets.
struct Candidates {
    std::vector<float> rows;
    std::vector<float> labels;

    Candidates()
    {
        std::mt19937 random(11);
        std::normal_distribution<float> normal(0, 1);
        std::uniform_real_distribution<float> uniform(0, 1);
        for (std::size_t c = 0; c < kCandidates; ++c) {
            const std::size_t first = rows.size();
            for (std::size_t f = 0; f < kFeatures; ++f)
                rows.push_back(f % 3 == 0 ? uniform(random) : f % 3 == 1 ? std::exp(normal(random)) : normal(random));
            const float* x = &rows[first];
            const float margin = 2 * x[1] - 3 * x[0] + x[2] * x[5] + (x[4] > 0.5F ? 1.5F : 0) - 4 + normal(random);
            labels.push_back(margin > 0 ? 1 : 0);
        }
    }
};

const Candidates& TrainingSet()
{
    static const Candidates candidates;
    return candidates;
}

void BM_TrainBoostedTrees(benchmark::State& state)
{
    const Candidates& candidates = TrainingSet();
    for (auto _ : state) {
        const CBoostedTrees trees = CTreeBooster(candidates.rows, candidates.labels, kFeatures).Trees();
        benchmark::DoNotOptimize(trees.Trees().size());
    }
}
BENCHMARK(BM_TrainBoostedTrees)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ScoreWithTrees(benchmark::State& state)
{
    const Candidates& candidates = TrainingSet();
    const CBoostedTrees trees = CTreeBooster(candidates.rows, candidates.labels, kFeatures).Trees();
    const std::vector<double> rows(candidates.rows.begin(), candidates.rows.end());
    for (auto _ : state)
        for (std::size_t c = 0; c < kCandidates; c += 100)
            benchmark::DoNotOptimize(trees.Probability(std::span<const double>(&rows[c * kFeatures], kFeatures)));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kCandidates / 100));
}
BENCHMARK(BM_ScoreWithTrees)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
