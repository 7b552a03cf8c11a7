#pragma once

#include <string>
#include <vector>

class IDictionary;

/// korvel phrases: every noun-phrase candidate with its base forms and tags, a line each.
int RunPhrases(const IDictionary& dictionary, const std::vector<std::string>& files);
/// korvel tag: every word with its class label, a line each, a blank line between sentences.
int RunTag(const IDictionary& dictionary, const std::vector<std::string>& files);
