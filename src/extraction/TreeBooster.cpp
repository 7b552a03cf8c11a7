#include "extraction/TreeBooster.h"

#include <xgboost/c_api.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Every setting of the boosting, in one place. Two hundred trees of depth four, with a small step
// and row and column sampling, ranked best in cross-validation on abstracts and on papers (deeper
// trees or more of them learn the training documents' quirks); the histogram method keeps
// training on a few hundred thousand candidates within seconds.
constexpr int kRounds = 200;
constexpr std::pair<const char*, const char*> kParameters[] = {
    {"objective", "binary:logistic"},
    {"base_score", "0.5"},
    {"tree_method", "hist"},
    {"eta", "0.1"},
    {"max_depth", "4"},
    {"min_child_weight", "1"},
    {"subsample", "0.8"},
    {"colsample_bytree", "0.8"},
    {"lambda", "1"},
    {"seed", "20240611"},
    {"nthread", "2"},
};

void Check(int status)
{
    if (status != 0) throw std::runtime_error(std::string("XGBoost: ") + XGBGetLastError());
}

/// A dense matrix of rows of `featureCount` floats; NaN marks a missing feature.
DMatrixHandle MatrixOf(std::span<const float> rows, std::size_t featureCount)
{
    DMatrixHandle matrix = nullptr;
    Check(XGDMatrixCreateFromMat(rows.data(), rows.size() / featureCount, featureCount, NAN, &matrix));
    return matrix;
}

struct MatrixDeleter {
    void operator()(void* matrix) const { XGDMatrixFree(matrix); }
};
using Matrix = std::unique_ptr<void, MatrixDeleter>;

/// One tree of XGBoost's JSON dump, its nodes renumbered in the order of their ids so that each
/// comes before its children, as they do in XGBoost (pruning may leave gaps in the ids).
CBoostedTrees::Tree TreeOf(const nlohmann::json& dump)
{
    std::map<int, const nlohmann::json*> byId;
    std::vector<const nlohmann::json*> pending{&dump};
    while (!pending.empty()) {
        const nlohmann::json* node = pending.back();
        pending.pop_back();
        byId.emplace(node->at("nodeid").get<int>(), node);
        if (node->contains("children"))
            for (const nlohmann::json& child : node->at("children")) pending.push_back(&child);
    }
    std::map<int, int> position;
    for (const auto& [id, node] : byId) position.emplace(id, static_cast<int>(position.size()));

    CBoostedTrees::Tree tree;
    for (const auto& [id, json] : byId) {
        CBoostedTrees::Node node;
        if (json->contains("leaf")) {
            node.leaf = static_cast<float>(json->at("leaf").get<double>());
        } else {
            const std::string split = json->at("split").get<std::string>();  // "f" and the feature's index
            node.feature = std::stoi(split.substr(1));
            node.threshold = static_cast<float>(json->at("split_condition").get<double>());
            node.yes = position.at(json->at("yes").get<int>());
            node.no = position.at(json->at("no").get<int>());
            node.missing = position.at(json->at("missing").get<int>());
        }
        tree.push_back(node);
    }
    return tree;
}

}  // namespace

struct CTreeBooster::Handles {
    Matrix training;
    BoosterHandle booster = nullptr;

    ~Handles()
    {
        if (booster) XGBoosterFree(booster);
    }
};

CTreeBooster::CTreeBooster(std::span<const float> rows, std::span<const float> labels, std::size_t featureCount)
    : handles_(std::make_unique<Handles>()), featureCount_(featureCount)
{
    if (featureCount == 0 || rows.size() != labels.size() * featureCount)
        throw std::invalid_argument("the rows do not hold one label's worth of features each");
    handles_->training.reset(MatrixOf(rows, featureCount));
    Check(XGDMatrixSetFloatInfo(handles_->training.get(), "label", labels.data(), labels.size()));
    DMatrixHandle training = handles_->training.get();
    Check(XGBoosterCreate(&training, 1, &handles_->booster));
    for (const auto& [name, value] : kParameters) Check(XGBoosterSetParam(handles_->booster, name, value));
    for (int round = 0; round < kRounds; ++round) Check(XGBoosterUpdateOneIter(handles_->booster, round, training));
}

CTreeBooster::~CTreeBooster() = default;

CBoostedTrees CTreeBooster::Trees() const
{
    bst_ulong length = 0;
    const char* config = nullptr;
    Check(XGBoosterSaveJsonConfig(handles_->booster, &length, &config));
    const char** dumps = nullptr;
    Check(XGBoosterDumpModelEx(handles_->booster, "", 0, "json", &length, &dumps));
    // A dump this reading does not follow is XGBoost's failure too, reported as its own are.
    try {
        // The base score is a probability ("5E-1", or "[5E-1]" in later versions); the trees add
        // to its margin.
        const nlohmann::json learner = nlohmann::json::parse(config).at("learner");
        std::string baseText = learner.at("learner_model_param").at("base_score").get<std::string>();
        std::erase_if(baseText, [](char c) { return c == '[' || c == ']'; });
        const double baseScore = std::stod(baseText);
        const double baseMargin = std::log(baseScore / (1 - baseScore));
        std::vector<CBoostedTrees::Tree> trees;
        for (bst_ulong t = 0; t < length; ++t) trees.push_back(TreeOf(nlohmann::json::parse(dumps[t])));
        return CBoostedTrees(baseMargin, std::move(trees), featureCount_);
    } catch (const std::exception& failure) {
        throw std::runtime_error(std::string("XGBoost's trees could not be read: ") + failure.what());
    }
}

std::vector<float> CTreeBooster::Predict(std::span<const float> rows) const
{
    const Matrix matrix(MatrixOf(rows, featureCount_));
    bst_ulong length = 0;
    const float* probabilities = nullptr;
    Check(XGBoosterPredict(handles_->booster, matrix.get(), 0, 0, 0, &length, &probabilities));
    return {probabilities, probabilities + length};
}
