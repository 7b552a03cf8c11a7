#include "text/Dictionary.h"

#include "platform/Files.h"
#include "text/Ascii.h"
#include "text/WordsTable.h"

#include <unordered_set>

namespace {

/// Lower case, with runs of white space folded to one space and none at the ends, so that a
/// candidate and an exception entry meet however they were spaced or capitalised.
std::string NormalizePhrase(std::string_view text)
{
    std::string normal;
    normal.reserve(text.size());
    bool pendingSpace = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            pendingSpace = !normal.empty();
            continue;
        }
        if (pendingSpace) normal.push_back(' ');
        pendingSpace = false;
        normal.push_back(ToLower(c));
    }
    return normal;
}

}  // namespace

struct CDictionary::Data {
    CWordsTable words;
    std::unordered_set<std::string> exceptions;
};

CDictionary::CDictionary(std::filesystem::path folder) : folder_(std::move(folder)) {}

CDictionary::~CDictionary() = default;
CDictionary::CDictionary(CDictionary&&) noexcept = default;
CDictionary& CDictionary::operator=(CDictionary&&) noexcept = default;

bool CDictionary::LoadDictionary()
{
    data_.reset();
    auto wordBytes = ReadWholeFile(folder_ / "words.kvd");
    auto exceptionText = ReadWholeFile(folder_ / "exceptions.txt");
    if (!wordBytes || !exceptionText) return false;
    auto words = CWordsTable::Parse(std::move(*wordBytes));
    if (!words) return false;

    auto data = std::make_unique<Data>(Data{std::move(*words), {}});
    std::string_view rest(*exceptionText);
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string entry = NormalizePhrase(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!entry.empty() && entry.front() != '#') data->exceptions.insert(entry);
    }
    data_ = std::move(data);
    return true;
}

unsigned CDictionary::GetPartOfSpeech(std::string& word, unsigned long& flags, int /*mode*/) const
{
    flags = 0;
    if (!data_ || word.empty()) return 0;
    char lower[256];
    if (word.size() >= sizeof lower) return 0;
    for (std::size_t i = 0; i < word.size(); ++i) lower[i] = ToLower(word[i]);
    const auto entry = data_->words.Find(std::string_view(lower, word.size()));
    if (!entry) return 0;
    flags = entry->flags;
    if (flags & kIrregularForm) word = entry->base;
    return entry->scores;
}

bool CDictionary::IsException(std::string_view text) const
{
    return data_ && data_->exceptions.contains(NormalizePhrase(text));
}
