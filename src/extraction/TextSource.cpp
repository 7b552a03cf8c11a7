#include "extraction/TextSource.h"

namespace {

constexpr char kEndOfRead = static_cast<char>(0xFF);

std::string WithoutCarriageReturnsBeforeLineFeeds(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text.push_back(bytes[i]);
    return text;
}

}  // namespace

CTextSource::CTextSource(std::string_view bytes) : text_(WithoutCarriageReturnsBeforeLineFeeds(bytes)) {}

template <typename IsEnd>
std::string CTextSource::ReadUntil(IsEnd isEnd)
{
    const std::size_t start = position_;
    while (position_ < text_.size()) {
        const char c = text_[position_++];
        if (c == kEndOfRead) return text_.substr(start, position_ - 1 - start);
        if (isEnd(c)) break;
    }
    return text_.substr(start, position_ - start);
}

std::string CTextSource::ReadSentence()
{
    return ReadUntil([](char c) { return c == '.' || c == '?' || c == '!'; });
}

std::string CTextSource::ReadLine()
{
    return ReadUntil([](char c) { return c == '\n'; });
}

int CTextSource::ReadChar()
{
    if (AtEnd()) return -1;
    const char c = text_[position_++];
    return c == kEndOfRead ? -1 : static_cast<unsigned char>(c);
}
