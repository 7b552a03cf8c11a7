#pragma once

#include <cstddef>
#include <vector>

class CTermIndex;

/// Whether a term subsumes another, from `forward`, the share of the other's documents that hold
/// the term, and `backward`, the share of the term's documents that hold the other: forward reaches
/// the threshold and exceeds backward.
bool SubsumesByShares(double forward, double backward, double threshold);

/// The relation of the terms of a term index: m(i, j), the share of term j's documents that also
/// contain term i (1 for i = j). Counted from the documents' term lists, so only terms that meet
/// in some document cost anything; every other pair has m = 0.
class CTermRelation {
public:
    /// A term met together with another, and in how many documents.
    struct Shared {
        int term = 0;
        int documents = 0;
    };

    explicit CTermRelation(const CTermIndex& index);

    std::size_t TermCount() const { return documentCounts_.size(); }
    /// The terms that share a document with term i, in term order, without i itself.
    const std::vector<Shared>& SharedWith(int i) const { return shared_[static_cast<std::size_t>(i)]; }
    /// The number of documents both terms occur in (pairs of occurrence items, as the index counts them).
    int SharedDocuments(int i, int j) const;
    /// m(i, j); NaN when term j has no documents, as the division gives it.
    double Value(int i, int j) const;
    /// Whether term i subsumes term j: m(i, j) is at least the threshold and greater than m(j, i).
    bool Subsumes(int i, int j, double threshold) const;

private:
    std::vector<int> documentCounts_;
    std::vector<std::vector<Shared>> shared_;
};
