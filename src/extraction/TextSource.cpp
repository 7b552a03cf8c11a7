#include "extraction/TextSource.h"

#include "extraction/DocumentExtractor.h"
#include "platform/Files.h"
#include "text/TextDecoding.h"

namespace {

constexpr char kEndOfRead = static_cast<char>(0xFF);

/// A table over all byte values marking those that end a read, and the end-of-read byte: one
/// look-up a byte instead of a comparison for each.
constexpr std::array<bool, 256> Ends(std::string_view bytes)
{
    std::array<bool, 256> ends{};
    for (const char c : bytes) ends[static_cast<unsigned char>(c)] = true;
    ends[static_cast<unsigned char>(kEndOfRead)] = true;
    return ends;
}

constexpr std::array<bool, 256> kSentenceEnds = Ends(".?!");
constexpr std::array<bool, 256> kLineEnds = Ends("\n");

}  // namespace

DocumentText ReadDocumentText(const std::filesystem::path& path)
{
    std::string whyNot;
    auto bytes = ReadWholeFile(path, whyNot);
    if (!bytes) return {std::nullopt, whyNot};
    const auto markup = IsHtmlDocument(path.string()) ? DocumentMarkup::Html : DocumentMarkup::PlainText;
    auto text = DecodeDocument(std::move(*bytes), markup);
    if (!text) return {std::nullopt, "not a text or HTML document"};
    return {std::move(text), {}};
}

CTextSource::CTextSource(std::string text) : text_(std::move(text)) { DropCarriageReturnsOfLineEnds(text_); }

std::string_view CTextSource::ReadUntil(const std::array<bool, 256>& ends)
{
    const std::string_view text(text_);
    const std::size_t start = position_;
    while (position_ < text.size() && !ends[static_cast<unsigned char>(text[position_])]) ++position_;
    if (position_ == text.size()) return text.substr(start);
    // The end-of-read byte vanishes; any other end stays with the text it ends.
    if (text[position_++] == kEndOfRead) return text.substr(start, position_ - 1 - start);
    return text.substr(start, position_ - start);
}

std::string_view CTextSource::ReadSentence() { return ReadUntil(kSentenceEnds); }

std::string_view CTextSource::ReadLine() { return ReadUntil(kLineEnds); }

int CTextSource::ReadChar()
{
    if (AtEnd()) return -1;
    const char c = text_[position_++];
    return c == kEndOfRead ? -1 : static_cast<unsigned char>(c);
}
