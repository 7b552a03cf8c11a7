// The concept hierarchy of 2,000 terms over 500 documents: terms that narrow one another down, as
// the phrases of search results do (every term past the first twenty lies mostly within the
// documents of an earlier one), built at the usual threshold 0.8 and at 0.65.
//
//   build/bin/bench_hierarchy_build

#include "BenchSupport.h"
#include "app/TermIndex.h"
#include "hierarchy/ConceptHierarchy.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

constexpr int kTerms = 2000;
constexpr int kDocuments = 500;

// Draws a document list for each term, then turns the lists round, because the index is filled
// document by document. The fixed seed and the static keep the input the same for both thresholds.
const CTermIndex& Index()
{
    static const CTermIndex index = [] {
        std::mt19937 random(7);
        std::vector<std::vector<int>> documentsOf(kTerms);
        std::vector<int> all(kDocuments);
        for (int d = 0; d < kDocuments; ++d) all[static_cast<std::size_t>(d)] = d;
        for (int t = 0; t < kTerms; ++t) {
            std::vector<int>& documents = documentsOf[static_cast<std::size_t>(t)];
            if (t < 20) {
                // Each of the first twenty terms gets 500 * 3 / 10 = 150 different documents.
                std::sample(all.begin(), all.end(), std::back_inserter(documents), kDocuments * 3 / 10, random);
            } else {
                // Only earlier terms can be drawn, so the parent's list is already filled and is
                // never the one being written.
                const auto& parent = documentsOf[random() % static_cast<unsigned>(t)];
                // Takes 30 to 70 percent of the parent's documents: 45 to 105 for a parent with
                // 150. The lower bound of 1 keeps long chains of narrowing from ending in terms
                // without documents.
                const std::size_t size = std::max<std::size_t>(1, parent.size() * (3 + random() % 5) / 10);
                std::sample(parent.begin(), parent.end(), std::back_inserter(documents), size, random);
                // About three terms in ten get one document drawn from the whole set, so that
                // narrowing is not always exact.
                if (random() % 10 < 3) documents.push_back(static_cast<int>(random() % kDocuments));
            }
        }
        std::vector<std::vector<std::string>> termsOf(kDocuments);
        for (int t = 0; t < kTerms; ++t)
            for (int d : documentsOf[static_cast<std::size_t>(t)])
                termsOf[static_cast<std::size_t>(d)].push_back("term " + std::to_string(t));
        CTermIndex built;
        for (int d = 0; d < kDocuments; ++d)
            built.AddDocumentTerms(ProgramDictionary(), termsOf[static_cast<std::size_t>(d)], d);
        return built;
    }();
    return index;
}

// Counts the node itself and everything below it, so a root with two leaves gives 3.
std::size_t CountItems(const CTreeModel::Node& node)
{
    std::size_t count = 1;
    for (const auto& child : node.children) count += CountItems(child);
    return count;
}

void BM_BuildHierarchy(benchmark::State& state)
{
    CTermIndex index = Index();  // shares the terms; each build resets their flags first
    // Benchmark arguments are whole numbers, so the threshold comes in as a percentage: 80 becomes
    // 0.8.
    const double threshold = static_cast<double>(state.range(0)) / 100;
    CQuietPrompts prompts;
    std::size_t topTerms = 0;
    std::size_t items = 0;
    for (auto _ : state) {
        const HierarchyBuild build = BuildConceptHierarchy(index, threshold, "root", prompts);
        // The single root item stands above the hierarchy, so its children are the top terms.
        topTerms = build.tree.Roots().front().children.size();
        items = CountItems(build.tree.Roots().front());
        benchmark::DoNotOptimize(build);
    }
    // The count runs over all iterations, so one check after the loop is enough and stays out of
    // the timing.
    if (prompts.messages) state.SkipWithError("the build showed a message");
    state.counters["terms"] = static_cast<double>(index.Terms().size());
    state.counters["top_terms"] = static_cast<double>(topTerms);
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_BuildHierarchy)->Arg(80)->Arg(65)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
