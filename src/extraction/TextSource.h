#pragma once

#include <string>
#include <string_view>

/// A document's bytes read the way the extractors read a file opened in text mode: CR LF arrives
/// as LF, and a 0xFF byte ends the current read and vanishes.
class CTextSource {
public:
    explicit CTextSource(std::string_view bytes);

    bool AtEnd() const { return position_ >= text_.size(); }
    /// Bytes up to and including the first '.', '?' or '!'.
    std::string ReadSentence();
    /// Bytes up to and including the first line feed.
    std::string ReadLine();
    /// The next byte, or -1 at the end and for a 0xFF byte (which ends a read).
    int ReadChar();
    /// Steps back over the byte just read.
    void Unread() { --position_; }
    /// Back to the first byte.
    void Rewind() { position_ = 0; }

private:
    template <typename IsEnd>
    std::string ReadUntil(IsEnd isEnd);

    std::string text_;
    std::size_t position_ = 0;
};
