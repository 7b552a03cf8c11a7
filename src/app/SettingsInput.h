#pragma once

#include <optional>
#include <string>
#include <string_view>

/// A number typed into a settings field: the whole text as a decimal number, blanks around it
/// allowed; nothing for anything else ("", "0.5x", "nan").
std::optional<double> ParseDecimal(std::string_view text);

/// The keyphrase weight thresholds: 0 to 1, both included. The message for anything else.
std::optional<double> ParseWeightThreshold(std::string_view text, std::string& message);

/// The concept hierarchy's threshold: above 0, at most 1. The message for anything else.
std::optional<double> ParseHierarchyThreshold(std::string_view text, std::string& message);

/// A keyphrase length written as a command line takes it ("any", "1", "1-2" .. "1-6", "2",
/// "2-3" .. "2-6", "3", "3-4" .. "3-6"): the index of its choice, or nothing.
std::optional<int> ParsePhraseLength(std::string_view text);
