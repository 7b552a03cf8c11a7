#include "text/WordTables.h"

#include "text/Characters.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

/// Mixes the length and the first, second and last letters, ignoring case: enough to tell the
/// table's few hundred entries apart, at a fraction of the cost of hashing every byte.
std::size_t ShortHash(std::string_view word)
{
    const std::uint64_t key = static_cast<unsigned char>(ToAsciiLower(word.front())) |
                              static_cast<unsigned char>(ToAsciiLower(word[word.size() > 1])) << 8 |
                              static_cast<unsigned char>(ToAsciiLower(word.back())) << 16 |
                              static_cast<std::uint64_t>(word.size()) << 24;
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32);
}

/// The closed word tables merged: open addressing over the lower-case entries, each with the set
/// of tables it is in, probed without copying the word.
class CClosedWordTable {
public:
    void Add(unsigned table, std::initializer_list<std::string_view> entries)
    {
        for (std::string_view entry : entries) {
            const auto known = std::find_if(entries_.begin(), entries_.end(),
                                            [&](const auto& stored) { return stored.first == entry; });
            if (known != entries_.end())
                known->second |= table;
            else
                entries_.emplace_back(entry, table);
            longest_ = std::max(longest_, entry.size());
        }
    }

    /// Lays out the slots once every table is added.
    void Seal()
    {
        std::size_t size = 64;
        while (size < entries_.size() * 4) size *= 2;
        slots_.assign(size, 0);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            std::size_t slot = ShortHash(entries_[i].first) & (size - 1);
            while (slots_[slot] != 0) slot = (slot + 1) & (size - 1);
            slots_[slot] = static_cast<std::uint16_t>(i + 1);
        }
    }

    unsigned Classes(std::string_view word) const
    {
        // A table word written with typographic apostrophes or a ligature is a few bytes longer.
        if (word.empty() || word.size() > longest_ + 4) return 0;
        // The entries are ASCII, so a byte beyond it never matches one: the word is probed as it
        // is, and only a word the table lacks is looked at again.
        if (const unsigned classes = Probe(word)) return classes;
        if (IsAscii(word)) return 0;
        // Typographic punctuation and compatibility forms ("don’t", "’", fullwidth letters) are
        // read as the ASCII entries they stand for.
        const std::string form = MatchingForm(word);
        return IsAscii(form) ? Probe(form) : 0;
    }

private:
    unsigned Probe(std::string_view word) const
    {
        if (word.empty() || word.size() > longest_) return 0;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = ShortHash(word) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
            const auto& [entry, classes] = entries_[slots_[slot] - 1];
            if (EqualsIgnoringAsciiCase(entry, word)) return classes;
        }
        return 0;
    }

    std::vector<std::pair<std::string_view, unsigned>> entries_;  // entries are literals: they outlive the table
    std::vector<std::uint16_t> slots_;                            ///< entry position plus one; 0 is empty
    std::size_t longest_ = 0;
};

const CClosedWordTable closedWords = [] {
    CClosedWordTable table;
    table.Add(kPunctuationWord, {
        ".", ",", ":", ";", "?", "!", "'", "<", ">", "[", "]", "\"", "{", "}",
        "-", "*", "=", "_", "~", "%", "&", "@", "^", "+", "#", "`", "(", ")",
    });
    table.Add(kDeterminerWord, {
        "a", "an", "the", "these", "those", "this", "that", "each", "every", "much", "enough", "any", "some",
    });
    table.Add(kConjunctionWord, {
        "and", "but", "or", "yet", "for", "nor", "so", "after", "although", "because", "as", "if",
        "though", "once", "since", "than", "that", "till", "unless", "until", "when", "whenever", "where",
        "whereas", "whenever", "while", "whether", "who", "whose", "which", "whom", "neither", "both", "either",
    });
    table.Add(kPrepositionWord, {
        "about", "above", "across", "after", "against", "among", "around", "at", "before", "behind", "below",
        "beneath", "beside", "besides", "between", "beyond", "by", "down", "during", "except", "for", "from",
        "in", "inside", "into", "like", "near", "of", "off", "on", "out", "outside", "over", "since", "through",
        "throughout", "till", "to", "toward", "under", "until", "up", "upon", "with", "without",
    });
    // Candidates only: the tagger decides on the exact spelling.
    table.Add(kModalWord, {"can", "can't", "cannot", "may"});
    table.Add(kBeWord, {"am", "are", "is"});
    table.Add(kPronounWord, {
        "i", "my", "mine", "me", "you", "your", "yours", "he", "his", "him", "she", "her", "hers", "it", "its",
        "we", "our", "ours", "us", "they", "their", "theirs", "them",
    });
    // Kept exactly as it has always been, odd entries included: "aman", "uucp", the cut-off
    // "whereafte", all single letters.
    table.Add(kStopWord, {
        "a", "after", "afterwards", "aman", "and", "any", "another", "as", "at", "b", "c", "can", "cause",
        "could", "d", "e", "each", "eg", "eight", "et", "etc", "f", "for", "four", "fourth", "five", "fifth",
        "from", "further", "g", "good", "h", "he", "hello", "help", "her", "here", "hers", "hi", "him", "his",
        "how", "i", "ie", "i.e", "in", "into", "it", "its", "j", "k", "l", "last", "later", "latter",
        "latterly", "least", "less", "lest", "let", "let's", "little", "m", "many", "may", "maybe", "me",
        "might", "more", "moreover", "most", "mostly", "much", "must", "my", "n", "near", "never", "new",
        "next", "nine", "ninth", "no", "non", "none", "noone", "nor", "not", "nothing", "now", "nowhere", "o",
        "of", "often", "oh", "ok", "okay", "on", "once", "one", "ones", "only", "onto", "or", "other",
        "others", "otherwise", "ought", "our", "out", "over", "overall", "own", "p", "perhaps", "please",
        "plus", "possible", "q", "quite", "r", "rather", "rd", "re", "really", "regarding", "regardless", "s",
        "same", "saying", "second", "self", "selves", "seven", "several", "shall", "she", "should",
        "shouldn't", "since", "six", "sixth", "so", "some", "somebody", "somehow", "someone", "something",
        "sometime", "sometimes", "somewhat", "somewhere", "soon", "sorry", "specified", "specify",
        "specifying", "still", "sub", "such", "sup", "sure", "t", "ten", "tenth", "th", "than", "that",
        "that's", "the", "their", "theirs", "them", "themselves", "then", "thence", "there", "there's",
        "thereafter", "thereby", "therefore", "therein", "theres", "thereupon", "these", "they", "they'd",
        "they'll", "they're", "they've", "thing", "third", "this", "thorough", "thoroughly", "those", "though",
        "three", "through", "throughout", "thru", "thus", "to", "together", "too", "toward", "towards",
        "truly", "twice", "two", "u", "un", "under", "unless", "until", "unto", "up", "upon", "us", "uucp",
        "v", "very", "via", "viz", "vs", "w", "we", "welcome", "well", "what", "what's", "whatever", "when",
        "whence", "whenever", "where", "where's", "whereafte", "whereas", "whereby", "wherein", "whereupon",
        "wherever", "whether", "which", "while", "whither", "who", "who's", "whoever", "whole", "whom",
        "whose", "why", "will", "willing", "wish", "with", "within", "without", "won't", "wonder", "would",
        "wouldn't", "x", "y", "yes", "yet", "you", "your", "yours", "yourself", "yourselves", "z", "zero",
    });
    table.Seal();
    return table;
}();

}  // namespace

unsigned ClosedClasses(std::string_view word) { return closedWords.Classes(word); }

bool IsPunctuation(std::string_view word) { return ClosedClasses(word) & kPunctuationWord; }
bool IsPronoun(std::string_view word) { return ClosedClasses(word) & kPronounWord; }
bool IsConjunction(std::string_view word) { return ClosedClasses(word) & kConjunctionWord; }
bool IsPreposition(std::string_view word) { return ClosedClasses(word) & kPrepositionWord; }
bool IsDeterminer(std::string_view word) { return ClosedClasses(word) & kDeterminerWord; }
bool IsStopWord(std::string_view word) { return ClosedClasses(word) & kStopWord; }
