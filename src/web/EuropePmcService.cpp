// Europe PMC's REST API: "search" (JSON, resultType=core) for the records with their abstracts,
// paged by cursor; "<PMCID>/fullTextXML" (JATS) for the open-access full texts.

#include "platform/Errors.h"
#include "web/ApiClient.h"
#include "web/ApiServices.h"
#include "web/JsonReply.h"
#include "web/XmlReply.h"

namespace {

constexpr std::string_view kName = "Europe PMC";

// Reads the names from the structured author list and turns to the one-line text only when that
// list yields none, so a record never gets the same authors twice.
std::vector<std::string> Authors(const nlohmann::json& result)
{
    std::vector<std::string> authors;
    const nlohmann::json* list = MemberOf(result, "authorList");
    // ArrayOf refers either into the reply or to its shared empty array, so a result without
    // authors makes this loop run zero times.
    for (const nlohmann::json& author : list ? ArrayOf(*list, "author") : ArrayOf(result, "authorList"))
        if (std::string name = TextOf(author, "fullName"); !name.empty()) authors.push_back(std::move(name));
    if (!authors.empty()) return authors;
    // The "lite" shape has the names in one text: "Smith J, Jones K."
    std::string names = TextOf(result, "authorString");
    // The closing stop would otherwise stay on the last name, as "Jones K.".
    if (names.ends_with('.')) names.pop_back();
    // "Smith J, Jones K" gives 0 to 7, then 9 to 16, and a start of 18 ends the loop. The min
    // turns "no further separator" into the text's end, which also keeps the step of 2 from
    // overflowing; an empty name between two separators is passed over.
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = std::min(names.find(", ", start), names.size());
        if (end > start) authors.push_back(names.substr(start, end - start));
        start = end + 2;
    }
    return authors;
}

std::string JournalTitle(const nlohmann::json& result)
{
    const nlohmann::json* info = MemberOf(result, "journalInfo");
    const nlohmann::json* journal = info ? MemberOf(*info, "journal") : nullptr;
    return journal ? TextOf(*journal, "title") : std::string();
}

// Keeps no state between pages: the cursor comes in with the PageRequest and the next one goes out
// in the ApiPage, so pages have to be asked for in sequence.
class CEuropePmcService final : public IApiService {
public:
    explicit CEuropePmcService(const WebSearchSettings& settings)
        : base_(settings.Service(SearchEngine::EuropePmc).host.BaseAddress() + "/europepmc/webservices/rest/")
    {
        // Stored with its own "&", so PageAddress can append it whether or not an address was set.
        if (!settings.contactEmail.empty()) email_ = "&email=" + UrlEncoded(settings.contactEmail);
    }

    int LargestPage() const override { return 1000; }

    std::string PageAddress(const ApiQuery& query, const PageRequest& page) const override
    {
        std::string text = BooleanQuery(query, true);
        // A range needs both ends, so an open one is filled in: since 2015 alone gives
        // PUB_YEAR:[2015 TO 9999]. The parentheses make the condition apply to the whole query,
        // also when it contains an OR.
        if (query.since || query.until)
            text = "(" + text + ") AND PUB_YEAR:[" + std::to_string(query.since.value_or(1000)) + " TO " +
                   std::to_string(query.until.value_or(9999)) + "]";
        if (const std::string type = TypeCondition(SearchEngine::EuropePmc, query.type).value_or(""); !type.empty())
            text = "(" + text + ") AND " + type;
        // The cursor "*" asks for the first page. The page index plays no part here.
        return base_ + "search?query=" + UrlEncoded(text) +
               "&resultType=core&format=json&pageSize=" + std::to_string(page.size) +
               "&cursorMark=" + UrlEncoded(page.cursor.empty() ? "*" : page.cursor) + email_;
    }

    ApiPage ParsePage(std::string_view reply) const override
    {
        const nlohmann::json json = ParseJsonReply(reply, kName);
        ApiPage page;
        if (const auto count = NumberOf(json, "hitCount")) page.total = *count;
        page.nextCursor = TextOf(json, "nextCursorMark");
        const nlohmann::json* list = MemberOf(json, "resultList");
        for (const nlohmann::json& result : list ? ArrayOf(*list, "result") : ArrayOf(json, "resultList")) {
            LiteratureRecord record;
            record.title = MarkupText(TextOf(result, "title"));
            record.authors = Authors(result);
            record.year = YearOf(NumberOf(result, "pubYear"));
            record.source = JournalTitle(result);
            record.abstract = MarkupText(TextOf(result, "abstractText"));
            record.doi = TextOf(result, "doi");
            record.pmid = TextOf(result, "pmid");
            record.pmcid = TextOf(result, "pmcid");
            const std::string source = TextOf(result, "source");
            const std::string id = TextOf(result, "id");
            // The address is built from both parts, so a result lacking either is left out and a
            // page can hold fewer records than the reply lists.
            if (source.empty() || id.empty()) continue;
            record.address = "https://europepmc.org/article/" + UrlEncoded(source) + "/" + UrlEncoded(id);
            // The PMCID is the path of the full text, so the flag alone is not enough. An address
            // left empty here is what sends FullTextPage straight to the page without full text.
            if (TextOf(result, "inEPMC") == "Y" && !record.pmcid.empty())
                record.fullTextAddress = base_ + UrlEncoded(record.pmcid) + "/fullTextXML";
            page.records.push_back(std::move(record));
        }
        return page;
    }

    /// With the open-access full text where Europe PMC has it; without, when it cannot be had.
    std::string FullTextPage(const LiteratureRecord& record, CApiClient& client) const override
    {
        if (record.fullTextAddress.empty()) return RecordTextPage(record);
        try {
            return RecordTextPage(record, ParseEuropePmcFullText(client.Get(record.fullTextAddress)));
        } catch (const NetworkError& error) {
            // A cancellation has to reach the caller, or the work would go on with the next step.
            // Any other NetworkError, from the download or from the parsing inside the try, costs
            // only the full text.
            if (error.GetCause() == NetworkError::Cause::Cancelled) throw;
            return RecordTextPage(record);
        }
    }

private:
    std::string base_;
    std::string email_;
};

}  // namespace

std::unique_ptr<IApiService> MakeEuropePmcService(const WebSearchSettings& settings)
{
    return std::make_unique<CEuropePmcService>(settings);
}

std::string ParseEuropePmcFullText(std::string_view reply)
{
    const CXmlReply xml(reply, kName);
    // JATS keeps the title and abstract in "front" and the references in "back", so "body" limits
    // the text to the article itself.
    return ParagraphText(FindElement(xml.Root(), "body"));
}
