#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CKorvelDoc;
struct ExtractionTally;
struct ThesaurusGrowth;

/// What the status line says once a command has run, so that the user sees what it did.

/// A count with its thousands grouped: "1,204".
std::string GroupedNumber(std::size_t count);

/// A count and its noun, plural unless it is one: "1 document", "1,204 terms".
std::string Counted(std::size_t count, std::string_view noun);

/// "Extracted 99 documents: 990 keyphrases, 412 new" (local documents), "Indexed 10 pages: 311
/// terms" (downloaded pages), or "Cancelled after 40 of 99 documents"; documents passed over are
/// added ("; 2 failed").
std::string ExtractionStatus(const CKorvelDoc& document, const ExtractionTally& tally);

/// "Thesaurus updated: 120 phrases, 310 words written".
std::string ThesaurusUpdateStatus(const ThesaurusGrowth& growth);

/// "Google: 10 results" after a search whose results are only shown, "Google: 10 results, 10
/// pages stored" once its pages were stored for the extraction.
std::string SearchStatus(std::string_view engine, std::size_t results);
std::string SearchStatus(std::string_view engine, std::size_t results, std::size_t pagesStored);
