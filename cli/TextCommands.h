#pragma once

#include <string>
#include <vector>

class CArguments;
class IDictionary;

/// korvel phrases: every noun-phrase candidate with its base forms and tags, a line each.
int RunPhrases(const CArguments& args);
/// korvel tag: every word with its class label, a line each, a blank line between sentences.
int RunTag(const CArguments& args);
/// korvel text: the text each document yields, as the analysis sees it.
int RunDocumentText(const IDictionary& dictionary, const std::vector<std::string>& files);

extern const char* const kDocumentTextHelp;
