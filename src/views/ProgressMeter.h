#pragma once

#include <optional>
#include <string>

/// The counting of the progress window: bounds, step, position, and the percentage its caption
/// shows ("Title [40%]"). The caption changes only when the whole percentage does.
class CProgressMeter {
public:
    explicit CProgressMeter(std::string title) : title_(std::move(title)) {}

    void SetBounds(int lower, int upper, int step)
    {
        lower_ = lower;
        upper_ = upper;
        step_ = step;
    }
    int Position() const { return position_; }
    int Lower() const { return lower_; }
    int Upper() const { return upper_; }
    const std::string& Title() const { return title_; }

    /// Moves to a position; the new caption when the percentage changed. The lower bound is not
    /// taken off the position: 5 in 5..10 is 100%.
    std::optional<std::string> MoveTo(int position)
    {
        position_ = position;
        const int percent =
            upper_ > lower_ ? static_cast<int>(static_cast<long long>(position) * 100 / (upper_ - lower_)) : 0;
        if (percent == shownPercent_) return {};
        shownPercent_ = percent;
        return title_ + " [" + std::to_string(percent) + "%]";
    }
    std::optional<std::string> Advance() { return MoveTo(position_ + step_); }

private:
    std::string title_;
    int lower_ = 0;
    int upper_ = 100;
    int step_ = 1;
    int position_ = 0;
    int shownPercent_ = 0;
};
