#include "extraction/TextSource.h"

#include "platform/Files.h"

namespace {

constexpr char kEndOfRead = static_cast<char>(0xFF);

}  // namespace

CTextSource::CTextSource(std::string_view bytes) : text_(InTextMode(bytes)) {}

template <typename IsEnd>
std::string_view CTextSource::ReadUntil(IsEnd isEnd)
{
    const std::string_view text(text_);
    const std::size_t start = position_;
    while (position_ < text.size()) {
        const char c = text[position_++];
        if (c == kEndOfRead) return text.substr(start, position_ - 1 - start);
        if (isEnd(c)) break;
    }
    return text.substr(start, position_ - start);
}

std::string_view CTextSource::ReadSentence()
{
    return ReadUntil([](char c) { return c == '.' || c == '?' || c == '!'; });
}

std::string_view CTextSource::ReadLine()
{
    return ReadUntil([](char c) { return c == '\n'; });
}

int CTextSource::ReadChar()
{
    if (AtEnd()) return -1;
    const char c = text_[position_++];
    return c == kEndOfRead ? -1 : static_cast<unsigned char>(c);
}
