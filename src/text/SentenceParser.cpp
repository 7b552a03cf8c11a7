#include "text/SentenceParser.h"

#include "text/Ascii.h"
#include "text/ChunkPhrases.h"

CSentenceParser::CSentenceParser(const IDictionary& dictionary, std::string_view text, bool analyse)
    : dictionary_(dictionary)
{
    if (analyse) mixedCase_ = IsMixedCase(text);
    SplitText(text);
    if (analyse) phrases_ = ChunkPhrases(dictionary_, words_, mixedCase_);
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
        if (IsLetter(word.Surface().front())) terms.push_back(word.Surface());
}

void CSentenceParser::CollectPhrases(std::vector<std::string>& terms) const
{
    terms.insert(terms.end(), phrases_.phrases.begin(), phrases_.phrases.end());
}

void CSentenceParser::ReleaseWords()
{
    words_.clear();
    phrases_ = {};
}

void CSentenceParser::SplitText(std::string_view text)
{
    std::string copy(TrimSpaces(text));
    words_.reserve(copy.size() / 5 + 1);
    for (char& c : copy)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    std::string_view rest(copy);
    while (!rest.empty()) {
        const auto space = rest.find(' ');
        const std::string_view piece = rest.substr(0, space);
        if (!piece.empty()) SplitToken(piece);
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    }
}

// Peels punctuation off both ends of a token one character at a time, keeping text order:
// each leading and trailing byte that is neither letter nor digit becomes a word of its own,
// and the core between them goes to SplitSemicolon.
void CSentenceParser::SplitToken(std::string_view token)
{
    token = TrimSpaces(token);
    std::size_t first = 0;
    while (first < token.size() && !IsLetterOrDigit(token[first])) AddWord(token.substr(first++, 1));
    if (first == token.size()) return;
    std::size_t end = token.size();
    while (!IsLetterOrDigit(token[end - 1])) --end;
    SplitSemicolon(token.substr(first, end - first));
    for (std::size_t i = end; i < token.size(); ++i) AddWord(token.substr(i, 1));
}

// Inner semicolons split a token; every other inner character stays in the word.
void CSentenceParser::SplitSemicolon(std::string_view token)
{
    token = TrimSpaces(token);
    while (!token.empty()) {
        const auto semicolon = token.find(';');
        if (token.size() == 1 || semicolon == std::string_view::npos) {
            AddWord(token);
            return;
        }
        if (semicolon > 0) AddWord(token.substr(0, semicolon));
        AddWord(";");
        token = TrimSpaces(token.substr(semicolon + 1));
    }
}
