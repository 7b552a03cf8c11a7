#pragma once

#include <array>
#include <string>
#include <string_view>

/// A document's bytes read the way the extractors read a file opened in text mode: CR LF arrives
/// as LF, and a 0xFF byte ends the current read and vanishes. Reads are views into the source's
/// own copy of the text: they live as long as the source.
class CTextSource {
public:
    explicit CTextSource(std::string_view bytes);

    bool AtEnd() const { return position_ >= text_.size(); }
    /// Bytes up to and including the first '.', '?' or '!'.
    std::string_view ReadSentence();
    /// Bytes up to and including the first line feed.
    std::string_view ReadLine();
    /// The next byte, or -1 at the end and for a 0xFF byte (which ends a read).
    int ReadChar();
    /// Steps back over the byte just read.
    void Unread() { --position_; }
    /// Back to the first byte.
    void Rewind() { position_ = 0; }

private:
    /// Bytes up to and including the first byte `ends` marks (a table over all byte values).
    std::string_view ReadUntil(const std::array<bool, 256>& ends);

    std::string text_;
    std::size_t position_ = 0;
};
