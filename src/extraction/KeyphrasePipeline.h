#pragma once

#include <string>
#include <string_view>
#include <vector>

class CKorvelDoc;
class IDictionary;
class IThesaurusLookup;
class IUserPrompts;

/// What an extraction works with besides its document: the dictionary, the thesaurus lookups
/// (one connection for the whole command), the user, and the document model that receives results.
struct ExtractionContext {
    const IDictionary& dictionary;
    IThesaurusLookup& thesaurus;
    IUserPrompts& prompts;
    CKorvelDoc& document;
};

/// Turns a document's candidate terms into its keyphrases: filters by exception and length,
/// merges duplicates, weighs against the thesaurus, orders, normalises, thresholds, records the
/// result in the document, marks the phrases new to the thesaurus and writes the keyphrase file.
/// Only noun-phrase mode (term style 2) carries the candidates in.
/// Throws DatabaseError when a lookup fails and FileError when the keyphrase file cannot be written.
void RunKeyphrasePipeline(ExtractionContext& context, const std::vector<std::string>& terms, int termStyle,
                          const std::string& path);

/// frequency x the sum of the weights of every sub-phrase (run of consecutive words) of `text`;
/// a sub-phrase in neither table weighs `missingWeight`.
double PhraseWeight(IThesaurusLookup& thesaurus, std::string_view text, int frequency, double missingWeight);
