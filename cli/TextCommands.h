#pragma once

#include <string>
#include <vector>

class IDictionary;

/// korvel phrases: every noun-phrase candidate with its base forms and tags, a line each.
int RunPhrases(const IDictionary& dictionary, const std::vector<std::string>& files);
/// korvel tag: every word with its class label, a line each, a blank line between sentences.
int RunTag(const IDictionary& dictionary, const std::vector<std::string>& files);
/// korvel text: the text each document yields, as the analysis sees it.
int RunDocumentText(const IDictionary& dictionary, const std::vector<std::string>& files);

extern const char* const kDocumentTextHelp;
