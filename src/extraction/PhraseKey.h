#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

/// The Porter stem of a lower-case word, in the variant keyphrase evaluations of this field use
/// (NLTK's): words of one or two letters stay, a few irregular forms have fixed stems.
std::string PorterStem(std::string_view word);

/// The word tokens of a phrase as keyphrase evaluations count them: lower case, inner hyphens,
/// apostrophes, slashes, dots, ampersands and plus signs kept ("web-based" is one token), a
/// trailing possessive "'s" dropped. Typographic quotes and hyphens count as their ASCII forms.
std::vector<std::string> KeyphraseTokens(std::string_view phrase);

/// The form under which two phrases count as the same keyphrase: the Porter stems of its tokens
/// joined by single spaces ("Data Mining Systems" and "data mining system" share "data mine system").
std::string PhraseKey(std::string_view phrase);

/// Calls `use` with each word of a phrase whose words are joined by single spaces (a phrase key,
/// a candidate's text or its class labels).
template <typename Use>
void ForEachWord(std::string_view phrase, Use use)
{
    for (std::size_t start = 0; start <= phrase.size();) {
        const std::size_t end = std::min(phrase.find(' ', start), phrase.size());
        if (end > start) use(phrase.substr(start, end - start));
        start = end + 1;
    }
}

/// PhraseKey that remembers the stem of every token it has met, so that ranking a corpus stems each
/// distinct word once.
class CPhraseKeyMaker {
public:
    std::string KeyOf(std::string_view phrase);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> stems_;
};
