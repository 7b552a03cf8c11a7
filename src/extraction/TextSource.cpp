#include "extraction/TextSource.h"

#include "platform/Files.h"

namespace {

constexpr char kEndOfRead = static_cast<char>(0xFF);

}  // namespace

CTextSource::CTextSource(std::string_view bytes) : text_(InTextMode(bytes)) {}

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
