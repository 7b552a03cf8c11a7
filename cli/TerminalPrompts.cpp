/*
 * Writes messages and progress to stderr and answers questions without waiting for a user. The bar
 * and the messages share stderr, so a drawn bar is erased before an announcement and when the
 * progress object is destroyed. Every message shown is counted, and RunSearch turns a count above
 * zero into exit status 1.
 */
#include "TerminalPrompts.h"

#include "Inputs.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

/// "[#####     ] 12/40": redrawn in place after each document when stderr is a terminal, and
/// nothing else but the announcements otherwise.
class CProgressBar final : public IProgress {
public:
    explicit CProgressBar(bool draw) : draw_(draw) {}
    ~CProgressBar() override { Clear(); }

    void BeginModal(std::string_view, bool) override {}
    void SetBounds(int lower, int upper, int) override
    {
        lower_ = lower;
        upper_ = upper;
        position_ = lower;
    }
    void ShowMessage(std::string_view) override {}
    void Announce(std::string_view text) override
    {
        Clear();
        ReportError(text);
    }
    void Advance() override
    {
        ++position_;
        if (draw_) Draw();
    }
    void PumpMessages(bool) override {}
    bool IsCancelled() const override { return false; }

private:
    void Clear()
    {
        // Returns to the start of the line and erases to its end. With no bar drawn nothing is
        // written, so a redirected stderr gets no control codes.
        if (drawn_) std::cerr << "\r\033[K" << std::flush;
        drawn_ = false;
    }

    void Draw()
    {
        constexpr int kWidth = 30;
        // A span of at least 1 keeps empty bounds from dividing by zero. With bounds 0 to 40 and
        // position 12, 30 * 12 / 40 gives 9 marks and 21 blanks.
        const int span = std::max(upper_ - lower_, 1);
        const int filled = kWidth * (position_ - lower_) / span;
        std::cerr << "\r[" << std::string(static_cast<std::size_t>(std::clamp(filled, 0, kWidth)), '#')
                  << std::string(static_cast<std::size_t>(kWidth - std::clamp(filled, 0, kWidth)), ' ') << "] "
                  << position_ - lower_ << "/" << span << std::flush;
        drawn_ = true;
    }

    bool draw_;
    int lower_ = 0;
    int upper_ = 0;
    int position_ = 0;
    bool drawn_ = false;
};

}  // namespace

MessageResult CTerminalPrompts::ShowMessage(std::string_view text, std::string_view caption, MessageButtons buttons)
{
    ++messagesShown_;
    std::string line(text);
    // Double line ends go first, so that a paragraph break becomes one space and not two:
    // "a\n\nb\nc" gives "a b c".
    for (auto at = line.find("\n\n"); at != std::string::npos; at = line.find("\n\n", at)) line.replace(at, 2, " ");
    for (char& c : line)
        if (c == '\n') c = ' ';
    ReportError(caption.empty() ? line : std::string(caption) + ": " + line);
    // Nobody answers on a terminal: a question is declined, and anything that can be cancelled is.
    switch (buttons) {
        case MessageButtons::Ok: return MessageResult::Ok;
        case MessageButtons::YesNo: return MessageResult::No;
        case MessageButtons::YesNoCancel: return MessageResult::Cancel;
    }
    return MessageResult::Ok;
}

std::unique_ptr<IProgress> CTerminalPrompts::OpenProgress(std::string_view)
{
    // Stderr is tested and not stdout, so the bar still shows when the results are piped
    // elsewhere.
    return std::make_unique<CProgressBar>(isatty(STDERR_FILENO) != 0);
}
