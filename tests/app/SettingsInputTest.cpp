/*
 * Checks the parsing of thresholds typed by the user: a parser returns the number, or nothing
 * together with a message, and Read folds both outcomes into one string to compare.
 */
#include <gtest/gtest.h>

#include "app/SettingsInput.h"

namespace {

/// The value, or the message, on one line.
std::string Read(std::optional<double> (*parse)(std::string_view, std::string&), std::string_view text)
{
    std::string message;
    const auto value = parse(text, message);
    return value ? std::to_string(*value) : message;
}

TEST(SettingsInput, WeightThresholdsTakeZeroToOne)
{
    // Both ends of the range are allowed and blanks around the number are ignored. Text after the
    // number spoils it all, so "0.5x" is not read as 0.5, and "nan" does not count as a number.
    const struct {
        std::string_view text;
        std::string read;
    } cases[] = {
        {"0.5", "0.500000"},
        {" 1 ", "1.000000"},
        {"0", "0.000000"},
        {"1.01", "Please enter a number between 0 and 1."},
        {"-0.1", "Please enter a number between 0 and 1."},
        {"", "Please enter a number."},
        {"0.5x", "Please enter a number."},
        {"nan", "Please enter a number."},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(ParseWeightThreshold, c.text), c.read) << c.text;
}

TEST(SettingsInput, HierarchyThresholdIsAboveZeroAndAtMostOne)
{
    EXPECT_EQ(Read(ParseHierarchyThreshold, "0.8"), "0.800000");
    EXPECT_EQ(Read(ParseHierarchyThreshold, "1"), "1.000000");
    for (const char* text : {"0", "1.5", "x"})
        EXPECT_EQ(Read(ParseHierarchyThreshold, text), "Please enter a value: 0.0 < Value <= 1.0") << text;
}

}  // namespace
