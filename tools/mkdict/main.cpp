// korvel-mkdict WORDNET_DIR EXCEPTION_LIST OUT_DIR
//
// Generates the word dictionary's data folder from WordNet 3.0:
// - every single-word lemma of index.noun/.verb/.adj/.adv gets a score in each part of speech it is
//   listed in; the score grows with the lemma's tagged-corpus frequency in that part of speech
//   (summed over its senses in cntlist.rev, noun readings weighted up) and is at least 1;
// - the forms of the exception lists (*.exc) that are not lemmas themselves become irregular forms:
//   flagged, with the scores of their base in each part of speech and the base form to rewrite to;
//   a form that is also a lemma (such as "left" or "saw") takes its base's score where that is higher;
//   -ing forms whose base the tagger's suffix rules find by themselves are left to those rules;
// - the exception list of never-keyphrases is copied, and WordNet's licence goes beside the data.

#include "text/Dictionary.h"
#include "text/WordsTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum Pos { kNoun, kVerb, kAdj, kAdv, kPosCount };
constexpr std::array<const char*, kPosCount> kPosNames = {"noun", "verb", "adj", "adv"};

struct Readings {
    std::array<bool, kPosCount> listed{};
    std::array<double, kPosCount> count{};
    std::array<unsigned, kPosCount> inflectedScore{};  ///< from being an irregular form of another lemma
};

std::ifstream OpenOrThrow(const fs::path& file)
{
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return in;
}

bool IsLicenceLine(const std::string& line) { return line.rfind("  ", 0) == 0; }

/// Maps a sense key's synset type (1 noun, 2 verb, 3 adjective, 4 adverb, 5 satellite adjective).
int PosOfSynsetType(char type)
{
    switch (type) {
    case '1': return kNoun;
    case '2': return kVerb;
    case '3': case '5': return kAdj;
    case '4': return kAdv;
    default: return -1;
    }
}

/// WordNet's counts come from general prose, where "search", "index" or "process" are verbs far
/// more often than in the technical writing keyphrases are drawn from. Counting noun readings four
/// times over raised F1@10 on both development keyphrase sets (bench/quality.sh).
constexpr double kNounCountFactor = 4.0;

/// Scores are compared across parts of speech, so one logarithmic scale serves all four; it keeps
/// the most frequent English word within the adverb byte's signed range.
unsigned Score(double count, int pos)
{
    if (pos == kNoun) count *= kNounCountFactor;
    const unsigned score = 1 + static_cast<unsigned>(std::lround(9.0 * std::log2(1.0 + count)));
    return std::min(score, pos == kAdv ? 127u : 255u);
}

void ReadIndexes(const fs::path& wordnet, std::map<std::string, Readings>& words)
{
    for (int pos = 0; pos < kPosCount; ++pos) {
        auto in = OpenOrThrow(wordnet / (std::string("index.") + kPosNames[pos]));
        std::string line;
        while (std::getline(in, line)) {
            if (IsLicenceLine(line)) continue;
            const std::string lemma = line.substr(0, line.find(' '));
            if (lemma.empty() || lemma.find('_') != std::string::npos) continue;
            words[lemma].listed[pos] = true;
        }
    }
}

void ReadCounts(const fs::path& wordnet, std::map<std::string, Readings>& words)
{
    auto in = OpenOrThrow(wordnet / "cntlist.rev");
    std::string senseKey;
    int senseNumber = 0;
    double count = 0;
    while (in >> senseKey >> senseNumber >> count) {
        const auto percent = senseKey.find('%');
        if (percent == std::string::npos || percent + 1 >= senseKey.size()) continue;
        const int pos = PosOfSynsetType(senseKey[percent + 1]);
        auto word = words.find(senseKey.substr(0, percent));
        if (pos >= 0 && word != words.end() && word->second.listed[pos]) word->second.count[pos] += count;
    }
}

unsigned ScoresOf(const Readings& readings)
{
    std::array<unsigned, kPosCount> bytes{};
    for (int pos = 0; pos < kPosCount; ++pos)
        if (readings.listed[pos]) bytes[pos] = std::max(Score(readings.count[pos], pos), readings.inflectedScore[pos]);
    return PackScores(bytes[kNoun], bytes[kVerb], bytes[kAdj], bytes[kAdv]);
}

struct IrregularForm {
    std::array<unsigned, kPosCount> score{};
    std::array<std::string, kPosCount> base;
};

/// "running" (run), "hoping" (hope): the tagger's -ing rules find these bases themselves and then
/// class the word as an -ing form, which an irregular-form entry would hide.
bool TaggerRecoversIng(const std::string& form, const std::string& base)
{
    const std::size_t n = form.size();
    if (n <= 4 || form.compare(n - 3, 3, "ing") != 0) return false;
    const std::string stem = form.substr(0, n - 3);
    return base == stem || base == stem + "e" || (n > 6 && form[n - 4] == form[n - 5] && base == form.substr(0, n - 4));
}

/// Reads the exception lists: forms that are lemmas get their base's score merged in; the others
/// are returned as irregular forms.
std::map<std::string, IrregularForm> ReadExceptionForms(const fs::path& wordnet, std::map<std::string, Readings>& words)
{
    std::map<std::string, IrregularForm> irregular;
    for (int pos = 0; pos < kPosCount; ++pos) {
        auto in = OpenOrThrow(wordnet / (std::string(kPosNames[pos]) + ".exc"));
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string form, candidate, base;
            fields >> form;
            unsigned baseScore = 0;
            while (fields >> candidate) {
                const auto known = words.find(candidate);
                const unsigned score = known != words.end() && known->second.listed[pos]
                                           ? Score(known->second.count[pos], pos) : 1;
                if (score > baseScore) baseScore = score, base = candidate;
            }
            if (form.empty() || base.empty() || form == base || form.find('_') != std::string::npos ||
                base.find('_') != std::string::npos || TaggerRecoversIng(form, base))
                continue;
            if (auto lemma = words.find(form); lemma != words.end()) {
                // Count the inflected reading too: "left" is far more often a verb than a noun.
                Readings& readings = lemma->second;
                readings.listed[pos] = true;
                readings.inflectedScore[pos] = std::max(readings.inflectedScore[pos], baseScore);
                continue;
            }
            IrregularForm& entry = irregular[form];
            if (baseScore > entry.score[pos]) entry.score[pos] = baseScore, entry.base[pos] = base;
        }
    }
    return irregular;
}

/// The base the tagger will read: the kind chosen as the irregular-form lookup chooses it.
const std::string& BaseOfKind(const IrregularForm& form)
{
    int kind = -1;
    if (form.score[kNoun] > 0) kind = kNoun;
    if (form.score[kVerb] > 0 && form.score[kVerb] > form.score[kNoun]) kind = kVerb;
    if (form.score[kAdj] > 0) kind = kAdj;
    if (form.score[kAdv] > 0) kind = kAdv;
    return form.base[kind];
}

void WriteLicence(const fs::path& wordnet, const fs::path& out)
{
    auto in = OpenOrThrow(wordnet / "index.noun");
    std::ofstream licence(out / "LICENSE");
    licence << "The word data in this folder is generated from WordNet 3.0, under this licence:\n\n";
    std::string line;
    while (std::getline(in, line) && IsLicenceLine(line)) {
        // "  12 text  ": drop the line number and the trailing spaces.
        const auto number = line.find_first_not_of(' ');
        const auto text = line.find_first_not_of("0123456789 ", number);
        const auto end = line.find_last_not_of(' ');
        licence << (text == std::string::npos ? "" : line.substr(text, end + 1 - text)) << '\n';
    }
    if (!licence.flush()) throw std::runtime_error("cannot write " + (out / "LICENSE").string());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: korvel-mkdict WORDNET_DIR EXCEPTION_LIST OUT_DIR\n";
        return 2;
    }
    try {
        const fs::path wordnet = argv[1];
        const fs::path out = argv[3];
        fs::create_directories(out);

        std::map<std::string, Readings> words;
        ReadIndexes(wordnet, words);
        ReadCounts(wordnet, words);
        const auto irregular = ReadExceptionForms(wordnet, words);

        std::vector<WordRecord> records;
        for (const auto& [word, readings] : words)
            if (word.size() <= 255) records.push_back({word, ScoresOf(readings), 0, {}});
        for (const auto& [word, form] : irregular)
            records.push_back({word, PackScores(form.score[kNoun], form.score[kVerb], form.score[kAdj], form.score[kAdv]),
                               static_cast<std::uint32_t>(IDictionary::kIrregularForm), BaseOfKind(form)});
        CWordsTable::Write(out / "words.kvd", records);
        fs::copy_file(argv[2], out / "exceptions.txt", fs::copy_options::overwrite_existing);
        WriteLicence(wordnet, out);
        std::cout << "korvel-mkdict: " << words.size() << " lemmas, " << irregular.size() << " irregular forms\n";
    } catch (const std::exception& error) {
        std::cerr << "korvel-mkdict: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
