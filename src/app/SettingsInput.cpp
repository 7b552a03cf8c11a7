#include "app/SettingsInput.h"

#include <charconv>
#include <cmath>

#include "text/Ascii.h"

std::optional<double> ParseDecimal(std::string_view text)
{
    text = TrimWhiteSpace(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return {};
    return value;
}

std::optional<double> ParseWeightThreshold(std::string_view text, std::string& message)
{
    const auto value = ParseDecimal(text);
    if (!value) {
        message = "Please enter a number.";
        return {};
    }
    if (*value < 0 || *value > 1) {
        message = "Please enter a number between 0 and 1.";
        return {};
    }
    return value;
}

std::optional<double> ParseHierarchyThreshold(std::string_view text, std::string& message)
{
    const auto value = ParseDecimal(text);
    if (!value || *value <= 0 || *value > 1) {
        message = "Please enter a value: 0.0 < Value <= 1.0";
        return {};
    }
    return value;
}
