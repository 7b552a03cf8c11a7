/*
 * Counts once, in the constructor, how many documents each pair of terms shares, and answers
 * subsumption questions from those counts. Terms go by their position in the index at that moment,
 * and the lookups do not see later changes to the index. Subsumes compares Value in both
 * directions, and Value rests on SharedDocuments.
 */
#include "hierarchy/TermRelation.h"

#include "app/TermIndex.h"

#include <algorithm>
#include <unordered_map>

CTermRelation::CTermRelation(const CTermIndex& index)
{
    const auto& terms = index.Terms();
    const std::size_t count = terms.size();
    documentCounts_.resize(count);
    shared_.resize(count);

    // The terms of every document, one entry per occurrence item, so that a document a damaged
    // project file lists twice for a term counts twice, as the index's own pair count does.
    std::unordered_map<int, std::vector<int>> documentTerms;
    for (std::size_t t = 0; t < count; ++t) {
        documentCounts_[t] = terms[t]->DocumentCount();
        for (const CTerm_Item& item : terms[t]->Occurrences())
            documentTerms[item.documentNumber].push_back(static_cast<int>(t));
    }

    // `tally` is reused for every term and must be all zero when one starts. `touched` lists the
    // entries that were raised, so only those need resetting.
    std::vector<int> tally(count, 0);
    std::vector<int> touched;
    for (std::size_t t = 0; t < count; ++t) {
        for (const CTerm_Item& item : terms[t]->Occurrences()) {
            for (int other : documentTerms[item.documentNumber]) {
                if (static_cast<std::size_t>(other) == t) continue;
                if (tally[static_cast<std::size_t>(other)]++ == 0) touched.push_back(other);
            }
        }
        // SharedDocuments searches the row by halving, which needs it sorted by term.
        std::sort(touched.begin(), touched.end());
        auto& row = shared_[t];
        row.reserve(touched.size());
        for (int other : touched) {
            row.push_back({other, tally[static_cast<std::size_t>(other)]});
            tally[static_cast<std::size_t>(other)] = 0;
        }
        touched.clear();
    }
}

int CTermRelation::SharedDocuments(int i, int j) const
{
    const auto& row = shared_[static_cast<std::size_t>(i)];
    const auto found =
        std::lower_bound(row.begin(), row.end(), j, [](const Shared& shared, int term) { return shared.term < term; });
    // Pairs without a common document have no entry in the row, which means zero.
    return found != row.end() && found->term == j ? found->documents : 0;
}

double CTermRelation::Value(int i, int j) const
{
    if (i == j) return 1.0;
    // The share of j's documents that also hold i. With i in documents 1 to 4 and j in 3 and 4,
    // Value(i, j) is 2/2 = 1.0 and Value(j, i) is 2/4 = 0.5, so i subsumes j at a threshold of
    // 0.8.
    return static_cast<double>(SharedDocuments(i, j)) / documentCounts_[static_cast<std::size_t>(j)];
}

bool SubsumesByShares(double forward, double backward, double threshold)
{
    // The strict comparison keeps two terms from subsuming each other: with equal shares, neither
    // does.
    return forward >= threshold && forward > backward;
}

bool CTermRelation::Subsumes(int i, int j, double threshold) const
{
    return i != j && SubsumesByShares(Value(i, j), Value(j, i), threshold);
}
