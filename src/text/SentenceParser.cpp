#include "text/SentenceParser.h"

#include "text/Ascii.h"
#include "text/TagWords.h"

namespace {

/// Spaces and control characters separate the tokens of a text.
bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

CSentenceParser::CSentenceParser(const IDictionary& dictionary) : dictionary_(dictionary), chunker_(dictionary) {}

CSentenceParser::CSentenceParser(const IDictionary& dictionary, std::string_view text, bool analyse)
    : CSentenceParser(dictionary)
{
    Parse(text, analyse);
}

void CSentenceParser::Parse(std::string_view text, bool analyse)
{
    ReleaseWords();
    SplitText(text);
    if (!analyse) return;
    TagWords(dictionary_, words_, IsMixedCase(text), spellings_);
    chunker_.Chunk(words_, phrases_);
}

bool CSentenceParser::IsMixedCase(std::string_view text)
{
    std::size_t lower = 0;
    std::size_t upper = 0;
    for (char c : text) {
        lower += IsLower(c);
        upper += IsUpper(c);
    }
    // lower / (lower + upper) > 0.4, kept in integers
    return lower + upper > 0 && 5 * lower > 2 * (lower + upper);
}

void CSentenceParser::CollectWords(std::vector<std::string>& terms) const
{
    for (const CWordInf& word : words_)
        if (IsLetter(word.Surface().front())) terms.emplace_back(word.Surface());
}

void CSentenceParser::CollectPhrases(std::vector<std::string>& terms) const
{
    for (std::size_t i = 0; i < phrases_.phrases.size(); ++i) terms.emplace_back(phrases_.phrases[i]);
}

void CSentenceParser::ReleaseWords()
{
    words_.clear();
    spellings_.Clear();
    phrases_.phrases.Clear();
    phrases_.bases.Clear();
    phrases_.tags.Clear();
}

void CSentenceParser::SplitText(std::string_view text)
{
    words_.reserve(text.size() / 5 + 1);
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t start = end;
        while (start < text.size() && IsSeparator(text[start])) ++start;
        end = start;
        bool semicolon = false;  // noted on the way: most tokens have none to split at
        for (; end < text.size() && !IsSeparator(text[end]); ++end) semicolon |= text[end] == ';';
        if (end > start) SplitToken(text.substr(start, end - start), semicolon);
    }
}

// Peels punctuation off both ends of a token one character at a time, keeping text order:
// each leading and trailing byte that is neither letter nor digit becomes a word of its own,
// and the core between them goes to SplitSemicolon when the token has a semicolon.
void CSentenceParser::SplitToken(std::string_view token, bool semicolon)
{
    std::size_t first = 0;
    while (first < token.size() && !IsLetterOrDigit(token[first])) AddWord(token.substr(first++, 1));
    if (first == token.size()) return;
    std::size_t end = token.size();
    while (!IsLetterOrDigit(token[end - 1])) --end;
    if (semicolon)
        SplitSemicolon(token.substr(first, end - first));
    else
        AddWord(token.substr(first, end - first));
    for (std::size_t i = end; i < token.size(); ++i) AddWord(token.substr(i, 1));
}

// Inner semicolons split a token; every other inner character stays in the word.
void CSentenceParser::SplitSemicolon(std::string_view token)
{
    while (!token.empty()) {
        const auto semicolon = token.find(';');
        if (token.size() == 1 || semicolon == std::string_view::npos) {
            AddWord(token);
            return;
        }
        if (semicolon > 0) AddWord(token.substr(0, semicolon));
        AddWord(";");
        token = token.substr(semicolon + 1);
    }
}
