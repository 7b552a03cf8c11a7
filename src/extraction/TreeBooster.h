#pragma once

#include "extraction/BoostedTrees.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

/// Boosted trees grown by XGBoost on the log loss of telling keyphrases (label 1) from the other
/// candidates (label 0), with the settings the learned ranking trains with: a fixed seed, so the
/// same examples always grow the same trees, on two threads. Examples come as rows of
/// `featureCount` floats. Throws std::runtime_error with XGBoost's text when it fails.
class CTreeBooster {
public:
    CTreeBooster(std::span<const float> rows, std::span<const float> labels, std::size_t featureCount);
    ~CTreeBooster();
    CTreeBooster(const CTreeBooster&) = delete;
    CTreeBooster& operator=(const CTreeBooster&) = delete;

    /// The grown trees, read from XGBoost's dump into trees scored without it.
    CBoostedTrees Trees() const;
    /// XGBoost's own probabilities for rows of features.
    std::vector<float> Predict(std::span<const float> rows) const;

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
    std::size_t featureCount_;
};
