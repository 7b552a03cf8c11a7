#include "extraction/PhraseKey.h"

#include "text/Characters.h"

#include <array>
#include <utility>

namespace {

// Porter's stemmer over a lower-case word held in `w`. A letter is a consonant unless it is a
// vowel, or a 'y' after a consonant; m is the number of vowel-consonant runs of a stem.

bool IsConsonant(std::string_view w, std::size_t i)
{
    switch (w[i]) {
    case 'a': case 'e': case 'i': case 'o': case 'u': return false;
    case 'y': return i == 0 || !IsConsonant(w, i - 1);
    default: return true;
    }
}

int Measure(std::string_view stem)
{
    int m = 0;
    bool afterVowel = false;
    for (std::size_t i = 0; i < stem.size(); ++i) {
        const bool consonant = IsConsonant(stem, i);
        if (consonant && afterVowel) ++m;
        afterVowel = !consonant;
    }
    return m;
}

bool HasVowel(std::string_view stem)
{
    for (std::size_t i = 0; i < stem.size(); ++i)
        if (!IsConsonant(stem, i)) return true;
    return false;
}

bool EndsWithDoubleConsonant(std::string_view w)
{
    return w.size() >= 2 && w.back() == w[w.size() - 2] && IsConsonant(w, w.size() - 1);
}

/// Consonant-vowel-consonant at the end, the last not w, x or y; a two-letter vowel-consonant stem
/// counts too.
bool EndsCvc(std::string_view w)
{
    const std::size_t n = w.size();
    if (n >= 3 && IsConsonant(w, n - 3) && !IsConsonant(w, n - 2) && IsConsonant(w, n - 1))
        return w.back() != 'w' && w.back() != 'x' && w.back() != 'y';
    return n == 2 && !IsConsonant(w, 0) && IsConsonant(w, 1);
}

std::string_view StemOf(std::string_view w, std::string_view suffix) { return w.substr(0, w.size() - suffix.size()); }

struct Rule {
    std::string_view suffix;
    std::string_view replacement;
    int minMeasure;  ///< the stem's measure must exceed this; -1: no condition
};

/// Applies the first rule whose suffix the word ends with; a stem failing its condition keeps the word.
template <std::size_t N>
std::string ApplyFirst(const std::string& w, const std::array<Rule, N>& rules)
{
    for (const Rule& rule : rules) {
        if (!w.ends_with(rule.suffix)) continue;
        const std::string_view stem = StemOf(w, rule.suffix);
        if (rule.minMeasure < 0 || Measure(stem) > rule.minMeasure) return std::string(stem) + std::string(rule.replacement);
        return w;
    }
    return w;
}

std::string Step1a(const std::string& w)
{
    if (w.size() == 4 && w.ends_with("ies")) return w.substr(0, 1) + "ie";
    static constexpr std::array<Rule, 4> rules{{{"sses", "ss", -1}, {"ies", "i", -1}, {"ss", "ss", -1}, {"s", "", -1}}};
    return ApplyFirst(w, rules);
}

std::string Step1b(const std::string& w)
{
    if (w.ends_with("ied")) return std::string(StemOf(w, "ied")) + (w.size() == 4 ? "ie" : "i");
    if (w.ends_with("eed")) return Measure(StemOf(w, "eed")) > 0 ? std::string(StemOf(w, "d")) : w;
    std::string s;
    if (w.ends_with("ed") && HasVowel(StemOf(w, "ed")))
        s = StemOf(w, "ed");
    else if (w.ends_with("ing") && HasVowel(StemOf(w, "ing")))
        s = StemOf(w, "ing");
    else
        return w;
    for (const auto& [suffix, replacement] :
         std::array<std::pair<std::string_view, std::string_view>, 3>{{{"at", "ate"}, {"bl", "ble"}, {"iz", "ize"}}})
        if (s.ends_with(suffix)) return std::string(StemOf(s, suffix)) + std::string(replacement);
    if (EndsWithDoubleConsonant(s)) return s.back() == 'l' || s.back() == 's' || s.back() == 'z' ? s : s.substr(0, s.size() - 1);
    if (Measure(s) == 1 && EndsCvc(s)) return s + "e";
    return s;
}

std::string Step1c(const std::string& w)
{
    if (w.size() > 2 && w.back() == 'y' && IsConsonant(w, w.size() - 2)) return w.substr(0, w.size() - 1) + "i";
    return w;
}

std::string Step2(const std::string& w)
{
    if (w.ends_with("alli") && Measure(StemOf(w, "alli")) > 0) return Step2(std::string(StemOf(w, "alli")) + "al");
    static constexpr std::array<Rule, 21> rules{{
        {"ational", "ate", 0}, {"tional", "tion", 0}, {"enci", "ence", 0}, {"anci", "ance", 0},
        {"izer", "ize", 0},    {"bli", "ble", 0},     {"alli", "al", 0},   {"entli", "ent", 0},
        {"eli", "e", 0},       {"ousli", "ous", 0},   {"ization", "ize", 0}, {"ation", "ate", 0},
        {"ator", "ate", 0},    {"alism", "al", 0},    {"iveness", "ive", 0}, {"fulness", "ful", 0},
        {"ousness", "ous", 0}, {"aliti", "al", 0},    {"iviti", "ive", 0}, {"biliti", "ble", 0},
        {"fulli", "ful", 0},
    }};
    for (const Rule& rule : rules)
        if (w.ends_with(rule.suffix)) return ApplyFirst(w, rules);
    // "logi" -> "log", its measure taken with the 'l' kept in the stem.
    if (w.ends_with("logi")) return Measure(StemOf(w, "ogi")) > 0 ? std::string(StemOf(w, "i")) : w;
    return w;
}

std::string Step3(const std::string& w)
{
    static constexpr std::array<Rule, 7> rules{{{"icate", "ic", 0}, {"ative", "", 0}, {"alize", "al", 0},
                                                {"iciti", "ic", 0}, {"ical", "ic", 0}, {"ful", "", 0}, {"ness", "", 0}}};
    return ApplyFirst(w, rules);
}

std::string Step4(const std::string& w)
{
    static constexpr std::array<std::string_view, 19> suffixes{"al",   "ance", "ence", "er",  "ic",  "able", "ible",
                                                               "ant",  "ement", "ment", "ent", "ion", "ou",   "ism",
                                                               "ate",  "iti",  "ous",  "ive", "ize"};
    for (std::string_view suffix : suffixes) {
        if (!w.ends_with(suffix)) continue;
        const std::string_view stem = StemOf(w, suffix);
        const bool removable =
            Measure(stem) > 1 && (suffix != "ion" || (!stem.empty() && (stem.back() == 's' || stem.back() == 't')));
        return removable ? std::string(stem) : w;
    }
    return w;
}

std::string Step5(std::string w)
{
    if (w.ends_with("e")) {
        const std::string_view s = StemOf(w, "e");
        const int m = Measure(s);
        if (m > 1 || (m == 1 && !EndsCvc(s))) w.pop_back();
    }
    if (w.ends_with("ll") && Measure(StemOf(w, "l")) > 1) w.pop_back();
    return w;
}

/// Word characters of a token: ASCII letters, digits and '_', and every byte of a UTF-8 sequence,
/// which stands for a letter far more often than for anything else.
bool IsWordByte(char c)
{
    return IsAsciiLetterOrDigit(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsJoiner(char c)
{
    return c == '-' || c == '\'' || c == '.' || c == '/' || c == '&' || c == '+';
}

/// Lower case (every letter, as the evaluations lower "Übersetzung" and "ÜBERSETZUNG" alike), with
/// typographic quotes and hyphens in their ASCII forms and soft hyphens dropped.
std::string NormalisedText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("\xE2") && rest.size() >= 3) {
            // U+2000 to U+2FFF are punctuation and symbols: quotes and hyphens as ASCII, the rest
            // (dashes, bullets, operators, arrows) separates.
            const bool generalPunctuation = static_cast<unsigned char>(rest[1]) == 0x80;
            const unsigned char third = static_cast<unsigned char>(rest[2]);
            out += !generalPunctuation ? ' ' : third == 0x98 || third == 0x99 ? '\'' : third >= 0x90 && third <= 0x93 ? '-' : ' ';
            i += 2;
            continue;
        }
        if (rest.starts_with("\xC2") && rest.size() >= 2) {
            // U+00A0 to U+00BF: a soft hyphen vanishes; spaces and signs (the middle dot, the
            // section sign) separate; superscripts, fractions, ordinals and the micro sign are letters.
            const unsigned char second = static_cast<unsigned char>(rest[1]);
            if (second == 0xAD) { ++i; continue; }
            if (second >= 0xA0 && std::string_view("\xAA\xB2\xB3\xB5\xB9\xBA\xBC\xBD\xBE").find(rest[1]) == std::string_view::npos) {
                out += ' ';
                ++i;
                continue;
            }
        }
        out += ToAsciiLower(text[i]);
    }
    return IsAscii(out) ? out : ToLowerCopy(out);
}

}  // namespace

std::string PorterStem(std::string_view word)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> irregular{{
        {"skies", "sky"}, {"sky", "sky"}, {"dying", "die"}, {"lying", "lie"}, {"tying", "tie"}, {"news", "news"},
        {"innings", "inning"}, {"inning", "inning"}, {"outings", "outing"}, {"outing", "outing"},
        {"cannings", "canning"}, {"canning", "canning"}, {"howe", "howe"}, {"proceed", "proceed"},
        {"exceed", "exceed"}, {"succeed", "succeed"},
    }};
    for (const auto& [form, stem] : irregular)
        if (word == form) return std::string(stem);
    if (word.size() <= 2) return std::string(word);
    return Step5(Step4(Step3(Step2(Step1c(Step1b(Step1a(std::string(word))))))));
}

namespace {

/// Hands each token of a normalised text to `use`, as a view into the text.
template <typename UseToken>
void ForEachToken(std::string_view text, UseToken use)
{
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsWordByte(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsWordByte(text[end])) ++end;
        // A joiner continues the token only when a word character follows it.
        while (end + 1 < text.size() && IsJoiner(text[end]) && IsWordByte(text[end + 1])) {
            ++end;
            while (end < text.size() && IsWordByte(text[end])) ++end;
        }
        std::string_view token = text.substr(i, end - i);
        if (token.ends_with("'s")) token.remove_suffix(2);
        if (!token.empty()) use(token);
        i = end;
    }
}

}  // namespace

std::vector<std::string> KeyphraseTokens(std::string_view phrase)
{
    std::vector<std::string> tokens;
    ForEachToken(NormalisedText(phrase), [&](std::string_view token) { tokens.emplace_back(token); });
    return tokens;
}

std::string PhraseKey(std::string_view phrase)
{
    std::string key;
    ForEachToken(NormalisedText(phrase), [&](std::string_view token) {
        if (!key.empty()) key += ' ';
        key += PorterStem(token);
    });
    return key;
}

std::string CPhraseKeyMaker::KeyOf(std::string_view phrase)
{
    std::string key;
    ForEachToken(NormalisedText(phrase), [&](std::string_view token) {
        if (!key.empty()) key += ' ';
        auto found = stems_.find(token);
        if (found == stems_.end()) found = stems_.emplace(token, PorterStem(token)).first;
        key += found->second;
    });
    return key;
}
