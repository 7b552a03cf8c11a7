/*
 * Turns text typed by the user into checked settings values. The two threshold parsers build on
 * the decimal parser, add their own range and fill the message only on failure; the phrase length
 * is matched against the list of choices instead.
 */
#include "app/SettingsInput.h"

#include <charconv>
#include <cmath>

#include "extraction/ExtractionSettings.h"
#include "text/Characters.h"

#include <algorithm>
#include <string>

std::optional<double> ParseDecimal(std::string_view text)
{
    text = TrimWhiteSpace(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached, since from_chars stops quietly at the first unfit character: "0.5x"
    // would read as 0.5. It also accepts "inf" and "nan", hence the finite test.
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

std::optional<int> ParsePhraseLength(std::string_view text)
{
    const auto& choices = PhraseLengthChoices();
    const auto matches = [&](const PhraseLengthChoice& choice) {
        if (text == "any") return choice.maxWords == 0;
        // Equal bounds are written as one number, so 2 and 2 give "2", while 2 and 3 give "2-3".
        // The text is compared exactly, without trimming blanks.
        const std::string range = choice.minWords == choice.maxWords
                                      ? std::to_string(choice.minWords)
                                      : std::to_string(choice.minWords) + "-" + std::to_string(choice.maxWords);
        return choice.maxWords != 0 && text == range;
    };
    const auto choice = std::find_if(choices.begin(), choices.end(), matches);
    if (choice == choices.end()) return {};
    return static_cast<int>(choice - choices.begin());
}
