/*
 * Builds the sentences that report a finished command. They share two helpers, one grouping digits
 * and one adding a noun with its plural, so that counts look alike throughout.
 */
#include "app/StatusTexts.h"

#include "app/ExtractionCommand.h"
#include "app/KorvelDoc.h"
#include "thesaurus/ThesaurusUpdate.h"

std::string GroupedNumber(std::size_t count)
{
    std::string digits = std::to_string(count);
    // Works from the right, so that an inserted comma never shifts the places still to come:
    // 1234567 becomes 1234,567 and then 1,234,567.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

std::string Counted(std::size_t count, std::string_view noun)
{
    // The plural just adds an "s", so nouns with another plural do not fit; zero takes the plural
    // too.
    return GroupedNumber(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

std::string ExtractionStatus(const CKorvelDoc& document, const ExtractionTally& tally)
{
    std::string status;
    // Cancelling is tested first and so hides the totals of either source mode.
    if (tally.cancelled) {
        status = "Cancelled after " + GroupedNumber(tally.documentsDone) + " of " + Counted(tally.documents, "document");
    } else if (document.sourceMode == static_cast<int>(SourceMode::DownloadedPages)) {
        status = "Indexed " + Counted(tally.documentsDone, "page") + ": " +
                 Counted(document.termIndex.Terms().size(), "term");
    } else {
        std::size_t keyphrases = 0;
        std::size_t fresh = 0;
        for (const auto& result : document.results.files) {
            keyphrases += result->keyphrases.size();
            // The flag adds 1 for a new keyphrase and 0 otherwise, so one found new in three
            // documents counts three times.
            for (const CKeyphraseEntry* entry : result->keyphrases) fresh += entry->isNew;
        }
        status = "Extracted " + Counted(tally.documentsDone, "document") + ": " + Counted(keyphrases, "keyphrase") +
                 ", " + GroupedNumber(fresh) + " new";
    }
    // Appended after every variant, so a cancelled run reports its failures as well.
    if (!tally.failedDocuments.empty())
        status += "; " + GroupedNumber(tally.failedDocuments.size()) + " failed";
    return status;
}

std::string ThesaurusUpdateStatus(const ThesaurusGrowth& growth)
{
    return "Thesaurus updated: " + Counted(growth.phrases, "phrase") + ", " + Counted(growth.words, "word") + " written";
}

std::string SearchStatus(std::string_view engine, std::size_t results)
{
    return std::string(engine) + ": " + Counted(results, "result");
}

std::string SearchStatus(std::string_view engine, std::size_t results, std::size_t pagesStored)
{
    return SearchStatus(engine, results) + ", " + Counted(pagesStored, "page") + " stored";
}
