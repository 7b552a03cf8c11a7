#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The error a reading gives when the text passes the cap.
[[noreturn]] void ThrowTextTooLarge(std::size_t maxBytes);

/// The text of a document being read, a paragraph at a time: paragraphs are trimmed, blank ones
/// dropped, and a blank line put between them. Throws DocumentError once the text passes its cap,
/// so that a hostile file cannot make the reading grow without end.
class CParagraphText {
public:
    explicit CParagraphText(std::size_t maxBytes) : maxBytes_(maxBytes) {}

    void AddParagraph(std::string_view paragraph);
    /// Throws as AddParagraph would once a paragraph being built has grown to `pendingBytes`: for
    /// markup that makes more text than its own size (ODT's repeated spaces).
    void CheckRoom(std::size_t pendingBytes) const
    {
        if (text_.size() + pendingBytes > maxBytes_) ThrowTextTooLarge(maxBytes_);
    }
    const std::string& Text() const { return text_; }
    std::string TakeText() { return std::move(text_); }

private:
    std::size_t maxBytes_;
    std::string text_;
};
