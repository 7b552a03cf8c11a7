#include "vocabulary/ConceptKey.h"

#include "text/Characters.h"
#include "text/Dictionary.h"

namespace {

/// Whether the dictionary's answer reads the word as a noun.
bool IsNoun(const DictionaryAnswer& answer)
{
    return (answer.scores & 0xFF) != 0 && (answer.flags & IDictionary::kNotALemmaMask) == 0;
}

/// The base form of a lower-case word: the dictionary's for an irregular form, a regular plural's
/// singular when that is a known noun, else the word.
std::string BaseForm(const IDictionary& dictionary, std::string_view word)
{
    const DictionaryAnswer answer = dictionary.GetPartOfSpeech(word);
    if ((answer.flags & IDictionary::kIrregularForm) != 0 && !answer.base.empty()) return ToLowerCopy(answer.base);
    if (IsNoun(answer) || !word.ends_with('s')) return std::string(word);
    const auto singular = [&](std::string_view ending, std::string_view replacement) -> std::string {
        if (word.size() <= ending.size() + 1 || !word.ends_with(ending)) return {};
        std::string candidate(word.substr(0, word.size() - ending.size()));
        candidate += replacement;
        return IsNoun(dictionary.GetPartOfSpeech(candidate)) ? candidate : std::string();
    };
    for (const auto& [ending, replacement] : {std::pair{"ies", "y"}, {"es", ""}, {"s", ""}})
        if (std::string base = singular(ending, replacement); !base.empty()) return base;
    return std::string(word);
}

}  // namespace

std::string ConceptKey(const IDictionary& dictionary, std::string_view phrase)
{
    const std::string lower = ToLowerCopy(phrase);
    std::string key;
    for (std::size_t start = 0; start < lower.size();) {
        const std::size_t end = lower.find_first_of(" \t\r\n", start);
        const std::string_view word = std::string_view(lower).substr(start, end - start);
        if (!word.empty()) {
            if (!key.empty()) key += ' ';
            key += BaseForm(dictionary, word);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return key;
}
