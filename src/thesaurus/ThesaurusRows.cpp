/*
 * Searches the phrases one by one for a whole-text match, ignoring case; an empty list gives
 * false.
 */
#include "thesaurus/ThesaurusRows.h"

#include "text/Ascii.h"

#include <algorithm>

bool ContainsPhrase(const std::vector<CThesaurusPhrase>& phrases, std::string_view text)
{
    return std::any_of(phrases.begin(), phrases.end(),
                       [&](const CThesaurusPhrase& phrase) { return EqualsIgnoreCase(phrase.keyphrase, text); });
}
