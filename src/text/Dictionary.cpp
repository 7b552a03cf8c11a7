#include "text/Dictionary.h"

#include "platform/Files.h"
#include "text/Characters.h"
#include "text/CaseInsensitiveMap.h"
#include "text/WordsTable.h"

namespace {

/// Whether the words of the text are separated by single spaces, with none at the ends: the form
/// every candidate phrase comes in, so that only odd texts need a normalised copy.
bool IsSingleSpaced(std::string_view text)
{
    if (text.empty() || IsWhiteSpace(text.front()) || IsWhiteSpace(text.back())) return text.empty();
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsWhiteSpace(text[i]) && (text[i] != ' ' || IsWhiteSpace(text[i + 1]))) return false;
    return true;
}

/// Runs of white space folded to one space and none at the ends, so that a candidate and an
/// exception entry meet however they were spaced.
std::string NormalizeSpacing(std::string_view text)
{
    std::string normal;
    normal.reserve(text.size());
    bool pendingSpace = false;
    for (char c : text) {
        if (IsWhiteSpace(c)) {
            pendingSpace = !normal.empty();
            continue;
        }
        if (pendingSpace) normal.push_back(' ');
        pendingSpace = false;
        normal.push_back(c);
    }
    return normal;
}

}  // namespace

struct CDictionary::Data {
    CWordsTable words;
    CCaseInsensitiveMap<bool> exceptions;  ///< single-spaced entries
};

CDictionary::CDictionary(std::filesystem::path folder) : folder_(std::move(folder)) {}

CDictionary::~CDictionary() = default;
CDictionary::CDictionary(CDictionary&&) noexcept = default;
CDictionary& CDictionary::operator=(CDictionary&&) noexcept = default;

bool CDictionary::LoadDictionary()
{
    data_.reset();
    auto words = CWordsTable::Open(folder_ / "words.kvd");
    auto exceptionText = ReadWholeFile(folder_ / "exceptions.txt");
    if (!words || !exceptionText) return false;

    auto data = std::make_unique<Data>(Data{std::move(*words), {}});
    std::string_view rest(*exceptionText);
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string entry = NormalizeSpacing(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!entry.empty() && entry.front() != '#') data->exceptions.TryEmplace(entry, true);
    }
    data_ = std::move(data);
    return true;
}

DictionaryAnswer CDictionary::GetPartOfSpeech(std::string_view word) const
{
    // The dictionary's words are ASCII: a word beyond it is asked by its matching form without
    // marks, which unfolds ligatures ("ﬁle"), reads typographic apostrophes as ASCII ones and
    // spells borrowed words as English does ("naïve", "café").
    if (!IsAscii(word)) {
        const std::string form = MatchingFormWithoutMarks(word);
        return IsAscii(form) ? GetPartOfSpeech(form) : DictionaryAnswer{};
    }
    char lower[256];
    if (!data_ || word.empty() || word.size() >= sizeof lower) return {};
    for (std::size_t i = 0; i < word.size(); ++i) lower[i] = ToAsciiLower(word[i]);
    const auto entry = data_->words.Find(std::string_view(lower, word.size()));
    if (!entry) return {};
    return {entry->scores, entry->flags, entry->flags & kIrregularForm ? entry->base : std::string_view{}};
}

bool CDictionary::IsException(std::string_view text) const
{
    if (!data_) return false;
    return IsSingleSpaced(text) ? data_->exceptions.Contains(text) : data_->exceptions.Contains(NormalizeSpacing(text));
}
