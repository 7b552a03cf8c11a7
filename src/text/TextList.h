#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Texts laid end to end in one buffer and read back as views: a list filled again after Clear
/// reuses its memory instead of allocating a string per text. The text being built is the one
/// after the last sealed text; a view stays valid until the list next grows or is cleared.
class CTextList {
public:
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(bytes_).substr(begin, ends_[i] - begin);
    }

    /// Adds to the text being built.
    void Append(std::string_view text) { bytes_ += text; }
    void Append(char c) { bytes_ += c; }
    /// The text being built so far.
    std::string_view Open() const { return std::string_view(bytes_).substr(SealedBytes()); }
    /// Ends the text being built: it becomes the last entry.
    void Seal() { ends_.push_back(bytes_.size()); }
    /// Drops the text being built.
    void Discard() { bytes_.resize(SealedBytes()); }
    void Clear()
    {
        bytes_.clear();
        ends_.clear();
    }

private:
    std::size_t SealedBytes() const { return ends_.empty() ? 0 : ends_.back(); }

    std::string bytes_;
    std::vector<std::size_t> ends_;
};
