#include "text/WordTables.h"

#include "text/Ascii.h"

#include <initializer_list>
#include <vector>

namespace {

/// A closed word table: open addressing over the lower-case entries, probed without copying the
/// word. Gives the answers a scan from the table's start would give.
class CWordTable {
public:
    CWordTable(std::initializer_list<std::string_view> entries)
    {
        std::size_t size = 64;
        while (size < entries.size() * 4) size *= 2;
        slots_.resize(size);
        for (std::string_view entry : entries) {
            std::size_t slot = HashIgnoringCase(entry) & (size - 1);
            while (!slots_[slot].empty() && slots_[slot] != entry) slot = (slot + 1) & (size - 1);
            slots_[slot] = entry;
            if (entry.size() > longest_) longest_ = entry.size();
        }
    }

    bool Contains(std::string_view word) const
    {
        if (word.empty() || word.size() > longest_) return false;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = HashIgnoringCase(word) & mask; !slots_[slot].empty(); slot = (slot + 1) & mask)
            if (EqualsIgnoreCase(slots_[slot], word)) return true;
        return false;
    }

private:
    std::vector<std::string_view> slots_;  // entries are literals: they outlive the table
    std::size_t longest_ = 0;
};

const CWordTable punctuation = {
    ".", ",", ":", ";", "?", "!", "'", "<", ">", "[", "]", "\"", "{", "}",
    "-", "*", "=", "_", "~", "%", "&", "@", "^", "+", "#", "`", "(", ")",
};

const CWordTable determiners = {
    "a", "an", "the", "these", "those", "this", "that", "each", "every", "much", "enough", "any", "some",
};

const CWordTable conjunctions = {
    "and", "but", "or", "yet", "for", "nor", "so", "after", "although", "because", "as", "if",
    "though", "once", "since", "than", "that", "till", "unless", "until", "when", "whenever", "where",
    "whereas", "whenever", "while", "whether", "who", "whose", "which", "whom", "neither", "both", "either",
};

const CWordTable prepositions = {
    "about", "above", "across", "after", "against", "among", "around", "at", "before", "behind", "below",
    "beneath", "beside", "besides", "between", "beyond", "by", "down", "during", "except", "for", "from",
    "in", "inside", "into", "like", "near", "of", "off", "on", "out", "outside", "over", "since", "through",
    "throughout", "till", "to", "toward", "under", "until", "up", "upon", "with", "without",
};

const CWordTable pronouns = {
    "i", "my", "mine", "me", "you", "your", "yours", "he", "his", "him", "she", "her", "hers", "it", "its",
    "we", "our", "ours", "us", "they", "their", "theirs", "them",
};

// Kept exactly as it has always been, odd entries included: "aman", "uucp", the cut-off
// "whereafte", all single letters.
const CWordTable stopWords = {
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
};

}  // namespace

bool IsPunctuation(std::string_view word) { return punctuation.Contains(word); }
bool IsPronoun(std::string_view word) { return pronouns.Contains(word); }
bool IsConjunction(std::string_view word) { return conjunctions.Contains(word); }
bool IsPreposition(std::string_view word) { return prepositions.Contains(word); }
bool IsDeterminer(std::string_view word) { return determiners.Contains(word); }
bool IsStopWord(std::string_view word) { return stopWords.Contains(word); }
