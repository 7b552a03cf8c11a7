#include "text/SentenceParser.h"

#include "text/Characters.h"
#include "text/TagWords.h"

namespace {

/// The size of the separator at `at`, or 0: spaces and control characters separate the tokens
/// of a text, and so do the spaces beyond ASCII (the no-break space, the thin space, ...).
std::size_t SeparatorSize(std::string_view text, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) return byte <= ' ' ? 1 : 0;
    const Character c = FirstCharacter(text.substr(at));
    return IsSpaceBeyondAscii(c.code) ? c.size : 0;
}

}  // namespace

CSentenceParser::CSentenceParser(const IDictionary& dictionary, const CTaggerModel* tagger)
    : dictionary_(dictionary), chunker_(dictionary)
{
    if (tagger) trainedTagger_.emplace(*tagger, dictionary);
}

CSentenceParser::CSentenceParser(const IDictionary& dictionary, std::string_view text, bool analyse,
                                 const CTaggerModel* tagger)
    : CSentenceParser(dictionary, tagger)
{
    Parse(text, analyse);
}

void CSentenceParser::Parse(std::string_view text, bool analyse)
{
    ReleaseWords();
    SplitText(text);
    if (!analyse) return;
    if (trainedTagger_)
        trainedTagger_->Tag(words_, spellings_);
    else
        TagWords(dictionary_, words_, IsMixedCase(text), spellings_);
    chunker_.Chunk(words_, phrases_);
}

bool CSentenceParser::IsMixedCase(std::string_view text)
{
    std::size_t lower = 0;
    std::size_t upper = 0;
    unsigned char bits = 0;
    for (const char c : text) {
        lower += c >= 'a' && c <= 'z';
        upper += c >= 'A' && c <= 'Z';
        bits |= static_cast<unsigned char>(c);
    }
    if (bits >= 0x80) {  // letters beyond ASCII: count again, character by character
        lower = upper = 0;
        ForEachCharacter(text, [&](char32_t c, std::size_t) {
            lower += IsLower(c);
            upper += IsUpper(c);
        });
    }
    // lower / (lower + upper) > 0.4, kept in integers
    return lower + upper > 0 && 5 * lower > 2 * (lower + upper);
}

void CSentenceParser::CollectWords(std::vector<std::string>& terms) const
{
    for (const CWordInf& word : words_)
        if (StartsWithLetter(word.Surface())) terms.emplace_back(word.Surface());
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
        for (std::size_t size; start < text.size() && (size = SeparatorSize(text, start)) > 0;) start += size;
        end = start;
        bool semicolon = false;  // noted on the way: most tokens have none to split at
        for (; end < text.size(); ++end) {
            const auto byte = static_cast<unsigned char>(text[end]);
            if (byte <= ' ' || (byte >= 0x80 && SeparatorSize(text, end) > 0)) break;
            semicolon |= byte == ';';
        }
        if (end > start) SplitToken(text.substr(start, end - start), semicolon);
    }
}

// Peels punctuation off both ends of a token one character at a time, keeping text order:
// each leading and trailing character that is neither letter nor digit becomes a word of its
// own, and the core between them goes to SplitSemicolon when the token has a semicolon.
void CSentenceParser::SplitToken(std::string_view token, bool semicolon)
{
    std::size_t first = 0;
    while (first < token.size() && !IsAsciiLetterOrDigit(token[first])) {  // most tokens start with one
        const Character c = FirstCharacter(token.substr(first));
        if (IsLetterOrDigit(c.code)) break;
        AddWord(token.substr(first, c.size));
        first += c.size;
    }
    if (first == token.size()) return;
    std::size_t end = token.size();
    while (!IsAsciiLetterOrDigit(token[end - 1])) {
        const Character c = LastCharacter(token.substr(0, end));
        if (IsLetterOrDigit(c.code)) break;
        end -= c.size;
    }
    if (semicolon)
        SplitSemicolon(token.substr(first, end - first));
    else
        AddWord(token.substr(first, end - first));
    for (std::size_t i = end, size; i < token.size(); i += size) {
        size = FirstCharacter(token.substr(i)).size;
        AddWord(token.substr(i, size));
    }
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
