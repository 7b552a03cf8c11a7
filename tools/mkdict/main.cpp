// korvel-mkdict WORDNET_DIR WORD_LIST EXCEPTION_LIST OUT_DIR
//
// Generates the word dictionary's data folder from WordNet 3.0 and a hunspell word list:
// - every single-word lemma of index.noun/.verb/.adj/.adv gets a score in each part of speech it is
//   listed in; the score grows with the lemma's tagged-corpus frequency in that part of speech
//   (summed over its senses in cntlist.rev, noun readings weighted up) and is at least 1;
// - the forms of the exception lists (*.exc) that are not lemmas themselves become irregular forms:
//   flagged, with the scores of their base in each part of speech and the base form to rewrite to;
//   a form that is also a lemma (such as "left" or "saw") takes its base's score where that is higher;
//   -ing forms whose base the tagger's suffix rules find by themselves are left to those rules;
// - the regular inflections the tagger's suffix rules cannot undo (the -es and -ies plurals and
//   third persons, "does", the -ied pasts, -ing forms that drop an "e") become irregular forms in
//   the same way;
// - a noun lemma that is also a verb's -s form ("works", "means") gets the verb reading when the
//   verb is the more frequent;
// - a few function words WordNet reads as content words get the one reading they have in running
//   text, and single letters lose their readings;
// - words of the hunspell list (WORD_LIST, a .dic file) that WordNet lacks are added with the
//   readings their affix flags show and the lowest score;
// - the exception list of never-keyphrases is copied, and the licences of WordNet and of the word
//   list go beside the data.

#include "text/Characters.h"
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
#include <string_view>
#include <tuple>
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

/// Records `form` as an inflection of `base` in one part of speech: a form that is a lemma itself
/// gets the reading merged in (counting the inflected reading too: "left" is far more often a verb
/// than a noun); any other becomes an irregular form, the base of the higher score winning.
void AddInflectedForm(const std::string& form, int pos, const std::string& base, unsigned baseScore,
                      std::map<std::string, Readings>& words, std::map<std::string, IrregularForm>& irregular)
{
    if (auto lemma = words.find(form); lemma != words.end()) {
        Readings& readings = lemma->second;
        readings.listed[pos] = true;
        readings.inflectedScore[pos] = std::max(readings.inflectedScore[pos], baseScore);
        return;
    }
    IrregularForm& entry = irregular[form];
    if (baseScore > entry.score[pos]) entry.score[pos] = baseScore, entry.base[pos] = base;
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
            AddInflectedForm(form, pos, base, baseScore, words, irregular);
        }
    }
    return irregular;
}

bool EndsWith(std::string_view word, std::string_view end)
{
    return word.size() > end.size() && word.substr(word.size() - end.size()) == end;
}

std::string_view StemOf(std::string_view word, std::string_view suffix) { return word.substr(0, word.size() - suffix.size()); }

bool IsVowel(char c) { return std::string_view("aeiou").find(c) != std::string_view::npos; }

/// "query" -> "quer": the stem that takes "ies" and "ied", or "" when the word does not end in a
/// consonant and "y".
std::string StemBeforeY(const std::string& word)
{
    const std::size_t n = word.size();
    return n > 2 && word[n - 1] == 'y' && !IsVowel(word[n - 2]) ? word.substr(0, n - 1) : "";
}

/// The -s form ("approaches", "queries", "does") of a noun or verb lemma when the tagger's "-s"
/// rule, which only drops the last letter, cannot find the lemma in it; otherwise "".
std::string SFormBeyondTagger(const std::string& lemma, int pos)
{
    if (const std::string stem = StemBeforeY(lemma); !stem.empty()) return stem + "ies";
    for (std::string_view sibilant : {"s", "x", "z", "ch", "sh"})
        if (EndsWith(lemma, sibilant)) return lemma + "es";
    // Nouns in -o mostly take a plain -s (photos, videos); verbs take -es (does, goes, echoes).
    if (pos == kVerb && EndsWith(lemma, "o")) return lemma + "es";
    return {};
}

/// The -ing form of a verb that drops its final "e" ("using", "caching") when the tagger's -ing
/// rules cannot find the verb in it; otherwise "". They try the stem before "ing" first ("us",
/// "cach") and add the "e" back only after a doubled letter, so the form stays unknown, or worse,
/// takes the stem's reading ("using" read as the noun "us").
std::string IngFormBeyondTagger(const std::string& lemma, const std::map<std::string, Readings>& words)
{
    const std::size_t n = lemma.size();
    if (n < 3 || lemma.back() != 'e' || std::string_view("eiouy").find(lemma[n - 2]) != std::string_view::npos)
        return {};
    const std::string stem = lemma.substr(0, n - 1);
    if (stem[stem.size() - 1] == stem[stem.size() - 2]) return {};  // the doubled-letter rule restores the "e"
    if (const auto known = words.find(stem); known != words.end()) {
        const Readings& readings = known->second;
        // A verb stem, or one the dictionary reads several ways, goes to the tagger's own rules.
        if (readings.listed[kVerb] || std::count(readings.listed.begin(), readings.listed.end(), true) > 1) return {};
    }
    return stem + "ing";
}

/// Adds the regular inflections the tagger's suffix rules cannot undo: the -es and -ies forms of
/// nouns and verbs, the -ied pasts of verbs and the -ing forms that drop an "e". Forms of the
/// exception lists keep their base; an -ing form that is a lemma of its own ("making", "writing")
/// keeps its readings.
void AddRegularForms(std::map<std::string, Readings>& words, std::map<std::string, IrregularForm>& irregular)
{
    std::vector<std::tuple<std::string, int, std::string, unsigned>> forms;
    for (const auto& [lemma, readings] : words) {
        for (int pos : {kNoun, kVerb}) {
            if (!readings.listed[pos]) continue;
            const unsigned score = Score(readings.count[pos], pos);
            if (std::string form = SFormBeyondTagger(lemma, pos); !form.empty())
                forms.emplace_back(std::move(form), pos, lemma, score);
            if (pos != kVerb) continue;
            if (const std::string stem = StemBeforeY(lemma); !stem.empty()) forms.emplace_back(stem + "ied", pos, lemma, score);
            if (std::string form = IngFormBeyondTagger(lemma, words); !form.empty() && !words.contains(form))
                forms.emplace_back(std::move(form), pos, lemma, score);
        }
    }
    for (const auto& [form, pos, base, score] : forms) {
        const auto known = irregular.find(form);
        if (known != irregular.end() && !known->second.base[pos].empty()) continue;
        AddInflectedForm(form, pos, base, score, words, irregular);
    }
}

/// "works", "means", "remains": WordNet lists them as nouns of their own, but in running text they
/// are mostly the -s forms of their verbs. Where the verb's tagged count exceeds that of both noun
/// readings (the lemma's own and the plural of the stem), the noun also gets the verb reading, with
/// the verb's score, so that it no longer joins the noun before it into one phrase. "conditions"
/// and "effects", plurals far more often than verbs, stay nouns.
void AddVerbReadingsOfSNouns(std::map<std::string, Readings>& words)
{
    for (auto& [lemma, readings] : words) {
        if (!readings.listed[kNoun] || readings.listed[kVerb] || !EndsWith(lemma, "s") || EndsWith(lemma, "ss"))
            continue;
        const auto stem = words.find(lemma.substr(0, lemma.size() - 1));
        if (stem == words.end() || !stem->second.listed[kVerb]) continue;
        const Readings& stemReadings = stem->second;
        if (stemReadings.count[kVerb] <= stemReadings.count[kNoun] + readings.count[kNoun]) continue;
        readings.listed[kVerb] = true;
        readings.inflectedScore[kVerb] = Score(stemReadings.count[kVerb], kVerb);
    }
}

/// Modal verbs, quantifiers and "using", which WordNet knows by content readings ("will" and
/// "using" the nouns, "must" the grape juice, "all" and "various" the adjectives): each gets the
/// one reading it has in running text, with the weight of all its senses. Read as adverbs, the
/// quantifiers no longer open adjective phrases ("all documents", "various methods"); read as a
/// verb, "using" no longer joins the phrases around it ("estimator using linear models").
const std::map<std::string, int> kFunctionWordReadings = {
    {"will", kVerb},
    {"must", kVerb},
    {"might", kVerb},
    {"all", kAdv},
    {"few", kAdv},
    {"various", kAdv},
    {"numerous", kAdv},
    {"using", kVerb},
};

void SetFunctionWordReadings(std::map<std::string, Readings>& words)
{
    for (const auto& [word, pos] : kFunctionWordReadings) {
        Readings& readings = words[word];
        double total = 0;
        for (int other = 0; other < kPosCount; ++other) total += readings.count[other];
        readings = Readings{};
        readings.listed[pos] = true;
        readings.count[pos] = total;
    }
}

/// The notice SCOWL's licence asks to travel with words drawn from its lists.
constexpr std::string_view kWordListNotice =
    "Words WordNet lacks are drawn from SCOWL (Spell Checker Oriented Word Lists), through the hunspell\n"
    "en_US dictionary of Debian's hunspell-en-us package, under this licence:\n\n"
    "Copyright 2000-2011 by Kevin Atkinson\n\n"
    "Permission to use, copy, modify, distribute and sell these word lists, the associated scripts, the\n"
    "output created from the scripts, and its documentation for any purpose is hereby granted without\n"
    "fee, provided that the above copyright notice appears in all copies and that both that copyright\n"
    "notice and this permission notice appear in supporting documentation. Kevin Atkinson makes no\n"
    "representations about the suitability of this array for any purpose. It is provided \"as is\"\n"
    "without express or implied warranty.\n";

/// Whether the tagger's suffix rules would find a known word in `word` by themselves (a plural,
/// an -ed or -ing form, a comparative or an -ly adverb of it), or it is such a form of a known word.
bool IsFormOfKnownWord(const std::string& word, const std::map<std::string, Readings>& words)
{
    const auto known = [&](std::string_view stem) { return words.contains(std::string(stem)); };
    const std::string_view w = word;
    for (std::string_view suffix : {"s", "es", "ed", "d", "ing", "er", "est", "ly"})
        if (EndsWith(w, suffix) && (known(StemOf(w, suffix)) || known(std::string(StemOf(w, suffix)) + "e") ||
                                     known(std::string(StemOf(w, suffix)) + "y")))
            return true;
    return EndsWith(w, "ies") && known(std::string(StemOf(w, "ies")) + "y");
}

/// The readings a hunspell entry's affix flags show: the -ed and -ing flags (D, G) mark a verb,
/// the possessive and plural flags (M, S) a noun, the -ly, -ness and -est flags (Y, P, T) an
/// adjective. An entry without flags is read by its ending, when that is telling.
std::array<bool, kPosCount> ReadingsOfFlags(const std::string& word, std::string_view flags)
{
    std::array<bool, kPosCount> listed{};
    const auto has = [&](char flag) { return flags.find(flag) != std::string_view::npos; };
    listed[kVerb] = has('D') || has('G');
    listed[kNoun] = has('M') || (has('S') && !listed[kVerb]);
    listed[kAdj] = has('Y') || has('P') || has('T');
    if (!flags.empty()) return listed;
    for (std::string_view ending : {"wise", "able", "ible", "al", "ic", "ive", "ous"})
        if (EndsWith(word, ending)) listed[kAdj] = true;
    for (std::string_view ending : {"ity", "ness", "ism", "tion", "sion", "ment", "ance", "ence"})
        if (EndsWith(word, ending)) listed[kNoun] = true;
    return listed;
}

/// Adds the lower-case words of a hunspell word list that WordNet lacks ("pairwise", "dataset",
/// "timestamp", "hyperplane") with the lowest score in each part of speech their flags show, so
/// that technical vocabulary joins phrases instead of breaking them. Forms the tagger derives
/// from known words are left to it.
void AddWordListVocabulary(const fs::path& wordList, std::map<std::string, Readings>& words,
                           const std::map<std::string, IrregularForm>& irregular)
{
    auto in = OpenOrThrow(wordList);
    std::string line;
    std::getline(in, line);  // the entry count
    std::vector<std::pair<std::string, std::array<bool, kPosCount>>> added;
    while (std::getline(in, line)) {
        const auto slash = line.find('/');
        const std::string word = line.substr(0, slash);
        const std::string flags = slash == std::string::npos ? "" : line.substr(slash + 1);
        if (word.size() < 3 || words.contains(word) || irregular.contains(word) || IsFormOfKnownWord(word, words) ||
            !std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; }))
            continue;
        const auto listed = ReadingsOfFlags(word, flags);
        if (std::find(listed.begin(), listed.end(), true) != listed.end()) added.emplace_back(word, listed);
    }
    for (const auto& [word, listed] : added) words[word].listed = listed;
}

/// Single letters are WordNet nouns ("q", the letter) that glue variable names onto the phrase
/// before them ("query q"); they are left unknown.
void DropSingleLetters(std::map<std::string, Readings>& words)
{
    std::erase_if(words, [](const auto& entry) { return entry.first.size() == 1 && IsAsciiLetter(entry.first[0]); });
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
    licence << '\n' << kWordListNotice;
    if (!licence.flush()) throw std::runtime_error("cannot write " + (out / "LICENSE").string());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: korvel-mkdict WORDNET_DIR WORD_LIST EXCEPTION_LIST OUT_DIR\n";
        return 2;
    }
    try {
        const fs::path wordnet = argv[1];
        const fs::path out = argv[4];
        fs::create_directories(out);

        std::map<std::string, Readings> words;
        ReadIndexes(wordnet, words);
        ReadCounts(wordnet, words);
        DropSingleLetters(words);
        auto irregular = ReadExceptionForms(wordnet, words);
        AddWordListVocabulary(argv[2], words, irregular);
        AddRegularForms(words, irregular);
        AddVerbReadingsOfSNouns(words);
        SetFunctionWordReadings(words);

        std::vector<WordRecord> records;
        for (const auto& [word, readings] : words)
            if (word.size() <= 255) records.push_back({word, ScoresOf(readings), 0, {}});
        for (const auto& [word, form] : irregular)
            records.push_back({word, PackScores(form.score[kNoun], form.score[kVerb], form.score[kAdj], form.score[kAdv]),
                               static_cast<std::uint32_t>(IDictionary::kIrregularForm), BaseOfKind(form)});
        CWordsTable::Write(out / "words.kvd", records);
        fs::copy_file(argv[3], out / "exceptions.txt", fs::copy_options::overwrite_existing);
        WriteLicence(wordnet, out);
        std::cout << "korvel-mkdict: " << words.size() << " lemmas, " << irregular.size() << " irregular forms\n";
    } catch (const std::exception& error) {
        std::cerr << "korvel-mkdict: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
