/*
 * Scores ranked keyphrases against gold keyphrases and prints precision, recall and F1 as text or
 * JSON. Predictions, key files and documents are paired by file base name, and the key folder
 * decides which documents are scored: a prediction without a key file is left out. The command
 * checks its arguments and folders, loads the predictions, then turns each key file into one set
 * of scores against the whole gold and, when a documents folder is known, a second against the
 * gold found in the text. These gather in one evaluation object, which the printing functions read
 * without changing it.
 */
#include "EvalCommand.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <optional>

#include "Inputs.h"
#include "extraction/KeyphraseEvaluation.h"
#include "extraction/TextSource.h"
#include "platform/Files.h"
#include "text/Json.h"

// The cut-offs in kCutOffs and the default folder chosen by DocumentsFolder are described here in
// words, so a change to either has to be carried into this text by hand.
const char* const kEvalHelp =
    "usage: korvel eval [--docs DIR] [--per-doc] [--json] PRED_OR_DOCS KEYS_DIR\n"
    "\n"
    "Scores ranked keyphrases against gold keyphrases: precision, recall and F1 at 5, at 10 and at M\n"
    "(all of a document's predictions), averaged over the documents, in percent. Phrases are\n"
    "compared in lower case with every word Porter-stemmed, and must match exactly; a prediction\n"
    "that stems like an earlier one is dropped. The scores are given twice: against all gold\n"
    "keyphrases, and against those present in the text (a wording's stemmed words occur in a row in\n"
    "the document's stemmed words); the second needs the documents.\n"
    "\n"
    "PRED_OR_DOCS is a folder of documents that 'korvel extract' has run on (their keyphrase files\n"
    "in keyphrase_outputs/ are read), or a folder of prediction files NAME.txt, one keyphrase a line,\n"
    "best first. KEYS_DIR holds a key file NAME.key for each document, one gold keyphrase a line,\n"
    "equivalent wordings separated by ' | '. A document with a key file and no prediction scores 0;\n"
    "one whose text is missing counts all its gold keyphrases as present.\n"
    "\n"
    "Options:\n"
    "  --docs DIR             the documents of the prediction files (NAME.txt, or any format\n"
    "                         extraction reads), for the scores against the gold keyphrases\n"
    "                         present in the text (default: PRED_OR_DOCS when it holds\n"
    "                         extracted documents)\n"
    "  --per-doc              also print each document's scores\n"
    "  --json                 print the scores as JSON\n";

namespace {

/// Lines of the files a keyphrase file's header fills before its keyphrases.
constexpr int kKeyphraseFileHeaderLines = 5;

/// The name of a file without its last extension.
std::string BaseName(const std::filesystem::path& file) { return file.stem().string(); }

/// The regular, visible files of a folder by base name; a .txt file wins over others of its name.
std::map<std::string, std::filesystem::path> FilesByBaseName(const std::filesystem::path& folder)
{
    // The map keeps its keys sorted, so whoever walks it meets the files in name order, whatever
    // order the directory is listed in. The order of the per-document output rests on this.
    std::map<std::string, std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The test for a regular file also leaves out the keyphrase_outputs folder when a folder
        // of extracted documents is listed.
        if (!entry.is_regular_file() || name.starts_with(".")) continue;
        // emplace leaves an existing entry alone and returns it, with added false. Between two
        // files of one base name, neither of them .txt, the one listed first therefore stays.
        auto [at, added] = files.emplace(BaseName(entry.path()), entry.path());
        if (!added && entry.path().extension() == ".txt") at->second = entry.path();
    }
    return files;
}

/// The non-empty lines of a text, without their line ends, from line `first` (0-based) on.
std::vector<std::string> LinesFrom(std::string_view text, int first)
{
    std::vector<std::string> lines;
    // The counter moves on for blank lines too, so a header is skipped by its position in the file
    // and not by its content. For the text "a", "", "b" with first = 2, only "b" is returned.
    for (int number = 0; !text.empty(); ++number) {
        const auto end = text.find('\n');
        std::string line(text.substr(0, end));
        // A last line without a line end is still taken: find gives npos, substr then returns the
        // whole rest, and the empty view ends the loop. A text that ends in a line end yields no
        // extra empty line.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Lines of blanks and tabs are dropped, but a kept line keeps the blanks around its words.
        if (number >= first && line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
    }
    return lines;
}

/// The ranked keyphrases of a document by its base name, from keyphrase files or prediction files.
std::map<std::string, std::vector<std::string>> ReadPredictions(const std::filesystem::path& folder)
{
    std::map<std::string, std::vector<std::string>> predictions;
    const std::filesystem::path outputs = folder / "keyphrase_outputs";
    // The presence of this subfolder alone chooses the format. When it exists, files lying
    // directly in the folder are not read as predictions.
    const bool keyphraseFiles = std::filesystem::is_directory(outputs);
    constexpr std::string_view kSuffix = "_keyphrase";
    for (const auto& [name, file] : FilesByBaseName(keyphraseFiles ? outputs : folder)) {
        if (keyphraseFiles && !name.ends_with(kSuffix)) continue;
        // The suffix is cut so that the name can meet that of a key file: report_keyphrase.txt has
        // the base name report_keyphrase and is stored as report, which pairs with report.key.
        const std::string document = keyphraseFiles ? name.substr(0, name.size() - kSuffix.size()) : name;
        // A file whose content cannot be had is stored with an empty list. The document then
        // scores as one without keyphrases, but it is not counted among the missing predictions,
        // since its entry exists.
        predictions[document] = LinesFrom(ReadWholeFile(file).value_or(""), keyphraseFiles ? kKeyphraseFileHeaderLines : 0);
    }
    return predictions;
}

/// A cut-off of the ranked predictions; M keeps them all.
struct CutOff {
    // The label becomes part of the column heads and of the JSON keys, so changing it changes what
    // readers of the output have to look for.
    std::string_view label;
    std::size_t k;
};

// The order here is the order of every CutOffScores array: index c means the same cut-off in a
// document's scores, in the means and in the printed columns. The largest size_t lets M go through
// the same ScoreAt call as 5 and 10, without a special case.
constexpr std::array<CutOff, 3> kCutOffs = {{{"5", 5}, {"10", 10}, {"M", std::numeric_limits<std::size_t>::max()}}};

using CutOffScores = std::array<KeyphraseScores, kCutOffs.size()>;

/// A document's scores against one set of its gold keyphrases.
struct GoldScores {
    // Kept beside the scores because they are shares, from which the number of gold keyphrases
    // cannot be won back for the totals.
    std::size_t gold = 0;
    CutOffScores at{};
};

// Runs the same keys and gold through ScoreAt once for each cut-off. The predictions must already
// be in the form PredictionKeys gives them, best first, since a cut-off counts from the front.
GoldScores Score(const std::vector<std::string>& predictionKeys, const std::vector<GoldKeyphrase>& gold)
{
    GoldScores scores{gold.size(), {}};
    for (std::size_t c = 0; c < kCutOffs.size(); ++c) scores.at[c] = ScoreAt(predictionKeys, gold, kCutOffs[c].k);
    return scores;
}

// RunEval fills this with a braced list, so the order of the fields matters: a new one in the
// middle shifts the values after it.
struct DocumentScores {
    std::string name;
    std::size_t predicted = 0;
    GoldScores all;
    GoldScores present;  ///< when the evaluation scores the gold present in the text
};

/// Which of a document's scores: against all its gold keyphrases or those present in its text.
using GoldSet = GoldScores DocumentScores::*;

/// The scores of every document with a key file, and what they add up to.
struct Evaluation {
    std::vector<DocumentScores> documents;
    // Tells whether the present scores mean anything. When false they stay at zero, and the
    // printing functions test this before showing them.
    bool scoresPresentGold = false;
    std::size_t missingPredictions = 0;
    std::size_t missingTexts = 0;

    /// The gold keyphrases of every document, of one set.
    std::size_t GoldCount(GoldSet set) const
    {
        std::size_t count = 0;
        // The member pointer picks the whole gold or the present gold, so one loop serves both
        // sets.
        for (const DocumentScores& document : documents) count += (document.*set).gold;
        return count;
    }

    /// Precision, recall and F1 averaged over the documents, at each cut-off.
    CutOffScores Mean(GoldSet set) const
    {
        CutOffScores mean{};
        // With no documents this is 0, but nothing is divided by it, since the loop below does not
        // run and the means stay 0.
        const double count = static_cast<double>(documents.size());
        for (const DocumentScores& document : documents) {
            for (std::size_t c = 0; c < kCutOffs.size(); ++c) {
                mean[c].precision += (document.*set).at[c].precision / count;
                mean[c].recall += (document.*set).at[c].recall / count;
                // Each document weighs the same, however many gold keyphrases it has, and F1 is
                // the mean of the documents' F1 values, not worked out from the mean precision and
                // recall. Two documents with P 1, R 0.2 and P 0.2, R 1 each have F1 0.33, so the
                // mean is 0.33, although both means of P and R are 0.6.
                mean[c].f1 += (document.*set).at[c].f1 / count;
            }
        }
        return mean;
    }
};

std::string Percent(double share)
{
    char text[16];
    // The fixed width keeps columns in line: 0.5 gives " 50.00" and 1 gives "100.00". snprintf
    // never writes past the buffer.
    std::snprintf(text, sizeof text, "%6.2f", 100 * share);
    return text;
}

// Each column brings its own leading tab, so the caller prints the first columns without a
// trailing one. The order P, R, F1 within a cut-off must stay that of PrintPerDocScores, or heads
// and numbers part.
void PrintPerDocHeader(std::string_view prefix)
{
    for (const CutOff& cutOff : kCutOffs)
        std::cout << '\t' << prefix << "P@" << cutOff.label << '\t' << prefix << "R@" << cutOff.label << '\t' << prefix
                  << "F1@" << cutOff.label;
}

void PrintPerDocScores(const CutOffScores& at)
{
    for (const KeyphraseScores& scores : at)
        std::cout << '\t' << Percent(scores.precision) << '\t' << Percent(scores.recall) << '\t' << Percent(scores.f1);
}

void PrintMeans(const CutOffScores& mean)
{
    for (std::size_t c = 0; c < kCutOffs.size(); ++c) {
        char label[8];
        // Padding the label to three characters makes "@5  ", "@10 " and "@M  " equally wide. The
        // string copy is there because a string_view promises no ending zero; it lives until the
        // call is done.
        std::snprintf(label, sizeof label, "@%-3s", std::string(kCutOffs[c].label).c_str());
        std::cout << label << " P " << Percent(mean[c].precision) << "  R " << Percent(mean[c].recall) << "  F1 "
                  << Percent(mean[c].f1) << '\n';
    }
}

void PrintText(const Evaluation& evaluation, bool perDoc)
{
    const bool present = evaluation.scoresPresentGold;
    if (perDoc) {
        std::cout << "document\tgold\tpredicted";
        PrintPerDocHeader("");
        if (present) {
            std::cout << "\tpresent";
            PrintPerDocHeader("present ");
        }
        std::cout << '\n';
        for (const DocumentScores& document : evaluation.documents) {
            std::cout << document.name << '\t' << document.all.gold << '\t' << document.predicted;
            PrintPerDocScores(document.all.at);
            // The same flag governs the extra columns in the header and in each row, which keeps
            // them equal in number.
            if (present) {
                std::cout << '\t' << document.present.gold;
                PrintPerDocScores(document.present.at);
            }
            std::cout << '\n';
        }
        std::cout << '\n';
    }
    std::cout << "documents " << evaluation.documents.size() << "  gold keyphrases "
              << evaluation.GoldCount(&DocumentScores::all) << "  missing predictions " << evaluation.missingPredictions;
    if (present) std::cout << "  missing texts " << evaluation.missingTexts;
    std::cout << "\nall gold keyphrases:\n";
    PrintMeans(evaluation.Mean(&DocumentScores::all));
    if (present) {
        std::cout << "gold keyphrases present in the text: " << evaluation.GoldCount(&DocumentScores::present) << '\n';
        PrintMeans(evaluation.Mean(&DocumentScores::present));
    }
}

/// "P@5": .., "R@5": .., "F1@5": .. of one set of scores, in percent.
std::string JsonScores(const CutOffScores& at)
{
    std::string json;
    for (std::size_t c = 0; c < kCutOffs.size(); ++c) {
        const std::string k(kCutOffs[c].label);
        // The result has no braces, so callers can set it among other members of an object. The
        // explicit std::string is needed because two character pointers cannot be added.
        json += (c ? ", " : "") + std::string("\"P@") + k + "\": " + JsonNumber(100 * at[c].precision) + ", \"R@" + k +
                "\": " + JsonNumber(100 * at[c].recall) + ", \"F1@" + k + "\": " + JsonNumber(100 * at[c].f1);
    }
    return json;
}

void PrintJson(const Evaluation& evaluation, bool perDoc)
{
    const bool present = evaluation.scoresPresentGold;
    std::cout << "{\"documents\": " << evaluation.documents.size()
              << ", \"gold_keyphrases\": " << evaluation.GoldCount(&DocumentScores::all)
              << ", \"missing_predictions\": " << evaluation.missingPredictions << ", "
              << JsonScores(evaluation.Mean(&DocumentScores::all));
    // The present scores go into an object of their own because their keys, such as P@5, are the
    // same as those of the scores above.
    if (present)
        std::cout << ", \"present\": {\"gold_keyphrases\": " << evaluation.GoldCount(&DocumentScores::present)
                  << ", \"missing_texts\": " << evaluation.missingTexts << ", "
                  << JsonScores(evaluation.Mean(&DocumentScores::present)) << "}";
    if (perDoc) {
        std::cout << ", \"per_doc\": [";
        for (std::size_t d = 0; d < evaluation.documents.size(); ++d) {
            const DocumentScores& document = evaluation.documents[d];
            std::cout << (d ? ",\n  " : "\n  ") << "{\"doc\": " << JsonString(document.name)
                      << ", \"gold\": " << document.all.gold << ", \"predicted\": " << document.predicted << ", "
                      << JsonScores(document.all.at);
            if (present)
                std::cout << ", \"present\": {\"gold\": " << document.present.gold << ", "
                          << JsonScores(document.present.at) << "}";
            std::cout << "}";
        }
        std::cout << "]";
    }
    std::cout << "}\n";
}

/// The folder of the documents whose text decides which gold keyphrases are present, if any.
std::optional<std::filesystem::path> DocumentsFolder(const CArguments& args)
{
    // A folder given with --docs wins even when the predictions folder holds extracted documents.
    if (auto docs = args.Value("--docs")) return std::filesystem::path(*docs);
    // Reads the first operand without a test, so it may be called only after the number of
    // operands has been checked, as RunEval does.
    const std::filesystem::path predictions = args.Operands()[0];
    if (std::filesystem::is_directory(predictions / "keyphrase_outputs")) return predictions;
    return std::nullopt;
}

/// The text of the document of a base name, read as extraction reads it, or nothing when it is
/// missing or unreadable.
std::optional<std::string> TextOfDocument(const std::map<std::string, std::filesystem::path>& documents,
                                          const std::string& name)
{
    const auto document = documents.find(name);
    if (document == documents.end()) return std::nullopt;
    return ReadDocumentText(document->second).text;
}

}  // namespace

// Returns 2 for a wrong command line, 1 when a folder is missing or no key file is found, and 0
// otherwise. Missing predictions or texts are counted and printed but leave the status at 0.
int RunEval(const CArguments& args)
{
    std::string error = args.UnknownFlags({"--per-doc", "--json"});
    if (error.empty() && args.Operands().size() != 2)
        error = "name the predictions (or the extracted documents) and the folder of key files";
    if (!error.empty()) {
        ReportError(error + "; see 'korvel eval --help'");
        return 2;
    }
    const std::optional<std::filesystem::path> documentsFolder = DocumentsFolder(args);
    // The folders are tested before any is read, because listing one that does not exist would
    // throw; this way the user gets a message that names it.
    std::vector<std::filesystem::path> folders(args.Operands().begin(), args.Operands().end());
    if (documentsFolder) folders.push_back(*documentsFolder);
    for (const std::filesystem::path& folder : folders) {
        if (!std::filesystem::is_directory(folder)) {
            ReportError("no folder " + folder.string());
            return 1;
        }
    }
    const auto predictions = ReadPredictions(args.Operands()[0]);
    std::map<std::string, std::filesystem::path> documents;
    if (documentsFolder) documents = FilesByBaseName(*documentsFolder);
    Evaluation evaluation;
    evaluation.scoresPresentGold = documentsFolder.has_value();
    for (const auto& [name, file] : FilesByBaseName(args.Operands()[1])) {
        const std::vector<GoldKeyphrase> gold = ReadGoldKeyphrases(ReadWholeFile(file).value_or(""));
        const auto predicted = predictions.find(name);
        // A document without predictions is still scored, with an empty list, and so pulls the
        // averages down instead of dropping out of them.
        if (predicted == predictions.end()) ++evaluation.missingPredictions;
        const std::vector<std::string> keys =
            predicted == predictions.end() ? std::vector<std::string>{} : PredictionKeys(predicted->second);
        // The predicted number is that of the keys PredictionKeys returns, which can be lower than
        // the number of lines in the file.
        DocumentScores document{name, keys.size(), Score(keys, gold), {}};
        if (evaluation.scoresPresentGold) {
            // Without its text, a document's gold keyphrases all count as present, as the
            // evaluations of the field count them.
            const std::optional<std::string> text = TextOfDocument(documents, name);
            if (!text) ++evaluation.missingTexts;
            document.present = Score(keys, text ? GoldPresentIn(gold, *text) : gold);
        }
        evaluation.documents.push_back(std::move(document));
    }
    // Checked after the loop, so that an empty key folder ends in an error and not in a row of
    // zero scores.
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
