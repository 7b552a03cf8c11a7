#include "EvalCommand.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

#include "Inputs.h"
#include "extraction/KeyphraseEvaluation.h"
#include "platform/Files.h"
#include "text/Json.h"

const char* const kEvalHelp =
    "usage: korvel eval [--per-doc] [--json] PRED_OR_DOCS KEYS_DIR\n"
    "\n"
    "Scores ranked keyphrases against gold keyphrases: precision, recall and F1 at 5 and at 10,\n"
    "averaged over the documents, in percent. Phrases are compared in lower case with every word\n"
    "Porter-stemmed, and must match exactly; a prediction that stems like an earlier one is dropped;\n"
    "gold keyphrases the text does not contain still count.\n"
    "\n"
    "PRED_OR_DOCS is a folder of documents that 'korvel extract' has run on (their keyphrase files\n"
    "in keyphrase_outputs/ are read), or a folder of prediction files NAME.txt, one keyphrase a line,\n"
    "best first. KEYS_DIR holds a key file NAME.key for each document, one gold keyphrase a line,\n"
    "equivalent wordings separated by ' | '. A document with a key file and no prediction scores 0.\n"
    "\n"
    "Options:\n"
    "  --per-doc              also print each document's scores\n"
    "  --json                 print the scores as JSON\n";

namespace {

constexpr std::array<std::size_t, 2> kCutOffs = {5, 10};

/// Lines of the files a keyphrase file's header fills before its keyphrases.
constexpr int kKeyphraseFileHeaderLines = 5;

/// The name of a file without its last extension.
std::string BaseName(const std::filesystem::path& file) { return file.stem().string(); }

/// The regular, visible files of a folder by base name; a .txt file wins over others of its name.
std::map<std::string, std::filesystem::path> FilesByBaseName(const std::filesystem::path& folder)
{
    std::map<std::string, std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.starts_with(".")) continue;
        auto [at, added] = files.emplace(BaseName(entry.path()), entry.path());
        if (!added && entry.path().extension() == ".txt") at->second = entry.path();
    }
    return files;
}

/// The non-empty lines of a text, without their line ends, from line `first` (0-based) on.
std::vector<std::string> LinesFrom(std::string_view text, int first)
{
    std::vector<std::string> lines;
    for (int number = 0; !text.empty(); ++number) {
        const auto end = text.find('\n');
        std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number >= first && line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
    }
    return lines;
}

/// The ranked keyphrases of a document by its base name, from keyphrase files or prediction files.
std::map<std::string, std::vector<std::string>> ReadPredictions(const std::filesystem::path& folder)
{
    std::map<std::string, std::vector<std::string>> predictions;
    const std::filesystem::path outputs = folder / "keyphrase_outputs";
    const bool keyphraseFiles = std::filesystem::is_directory(outputs);
    constexpr std::string_view kSuffix = "_keyphrase";
    for (const auto& [name, file] : FilesByBaseName(keyphraseFiles ? outputs : folder)) {
        if (keyphraseFiles && !name.ends_with(kSuffix)) continue;
        const std::string document = keyphraseFiles ? name.substr(0, name.size() - kSuffix.size()) : name;
        predictions[document] = LinesFrom(ReadWholeFile(file).value_or(""), keyphraseFiles ? kKeyphraseFileHeaderLines : 0);
    }
    return predictions;
}

using CutOffScores = std::array<KeyphraseScores, kCutOffs.size()>;

struct DocumentScores {
    std::string name;
    std::size_t gold = 0;
    std::size_t predicted = 0;
    CutOffScores at;
};

/// The scores of every document with a key file, and what they add up to.
struct Evaluation {
    std::vector<DocumentScores> documents;
    std::size_t goldCount = 0;
    std::size_t missingPredictions = 0;

    /// Precision, recall and F1 averaged over the documents, at each cut-off.
    CutOffScores Mean() const
    {
        CutOffScores mean{};
        const double count = static_cast<double>(documents.size());
        for (const DocumentScores& document : documents) {
            for (std::size_t c = 0; c < kCutOffs.size(); ++c) {
                mean[c].precision += document.at[c].precision / count;
                mean[c].recall += document.at[c].recall / count;
                mean[c].f1 += document.at[c].f1 / count;
            }
        }
        return mean;
    }
};

std::string Percent(double share)
{
    char text[16];
    std::snprintf(text, sizeof text, "%6.2f", 100 * share);
    return text;
}

void PrintText(const Evaluation& evaluation, bool perDoc)
{
    if (perDoc) {
        std::cout << "document\tgold\tpredicted";
        for (std::size_t k : kCutOffs) std::cout << "\tP@" << k << "\tR@" << k << "\tF1@" << k;
        std::cout << '\n';
        for (const DocumentScores& document : evaluation.documents) {
            std::cout << document.name << '\t' << document.gold << '\t' << document.predicted;
            for (const KeyphraseScores& scores : document.at)
                std::cout << '\t' << Percent(scores.precision) << '\t' << Percent(scores.recall) << '\t'
                          << Percent(scores.f1);
            std::cout << '\n';
        }
        std::cout << '\n';
    }
    std::cout << "documents " << evaluation.documents.size() << "  gold keyphrases " << evaluation.goldCount
              << "  missing predictions " << evaluation.missingPredictions << '\n';
    const CutOffScores mean = evaluation.Mean();
    for (std::size_t c = 0; c < kCutOffs.size(); ++c) {
        char label[8];
        std::snprintf(label, sizeof label, "@%-3zu", kCutOffs[c]);
        std::cout << label << " P " << Percent(mean[c].precision) << "  R " << Percent(mean[c].recall) << "  F1 "
                  << Percent(mean[c].f1) << '\n';
    }
}

/// "P@5": .., "R@5": .., "F1@5": .. of one set of scores, in percent.
std::string JsonScores(const CutOffScores& at)
{
    std::string json;
    for (std::size_t c = 0; c < kCutOffs.size(); ++c) {
        const std::string k = std::to_string(kCutOffs[c]);
        json += (c ? ", " : "") + std::string("\"P@") + k + "\": " + JsonNumber(100 * at[c].precision) + ", \"R@" + k +
                "\": " + JsonNumber(100 * at[c].recall) + ", \"F1@" + k + "\": " + JsonNumber(100 * at[c].f1);
    }
    return json;
}

void PrintJson(const Evaluation& evaluation, bool perDoc)
{
    std::cout << "{\"documents\": " << evaluation.documents.size() << ", \"gold_keyphrases\": " << evaluation.goldCount
              << ", \"missing_predictions\": " << evaluation.missingPredictions << ", " << JsonScores(evaluation.Mean());
    if (perDoc) {
        std::cout << ", \"per_doc\": [";
        for (std::size_t d = 0; d < evaluation.documents.size(); ++d) {
            const DocumentScores& document = evaluation.documents[d];
            std::cout << (d ? ",\n  " : "\n  ") << "{\"doc\": " << JsonString(document.name)
                      << ", \"gold\": " << document.gold << ", \"predicted\": " << document.predicted << ", "
                      << JsonScores(document.at) << "}";
        }
        std::cout << "]";
    }
    std::cout << "}\n";
}

}  // namespace

int RunEval(const CArguments& args)
{
    std::string error = args.UnknownFlags({"--per-doc", "--json"});
    if (error.empty() && args.Operands().size() != 2)
        error = "name the predictions (or the extracted documents) and the folder of key files";
    if (!error.empty()) {
        ReportError(error + "; see 'korvel eval --help'");
        return 2;
    }
    for (const std::string& folder : args.Operands()) {
        if (!std::filesystem::is_directory(folder)) {
            ReportError("no folder " + folder);
            return 1;
        }
    }
    const auto predictions = ReadPredictions(args.Operands()[0]);
    Evaluation evaluation;
    for (const auto& [name, file] : FilesByBaseName(args.Operands()[1])) {
        const std::vector<GoldKeyphrase> gold = ReadGoldKeyphrases(ReadWholeFile(file).value_or(""));
        const auto predicted = predictions.find(name);
        if (predicted == predictions.end()) ++evaluation.missingPredictions;
        const std::vector<std::string> keys =
            predicted == predictions.end() ? std::vector<std::string>{} : PredictionKeys(predicted->second);
        DocumentScores document{name, gold.size(), keys.size(), {}};
        for (std::size_t c = 0; c < kCutOffs.size(); ++c) document.at[c] = ScoreAt(keys, gold, kCutOffs[c]);
        evaluation.goldCount += gold.size();
        evaluation.documents.push_back(std::move(document));
    }
    if (evaluation.documents.empty()) {
        ReportError("no key file in " + args.Operands()[1]);
        return 1;
    }
    if (args.Flag("--json"))
        PrintJson(evaluation, args.Flag("--per-doc"));
    else
        PrintText(evaluation, args.Flag("--per-doc"));
    return 0;
}
