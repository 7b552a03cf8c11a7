// arXiv's API: "/api/query" answers an Atom feed, paged by "start" and "max_results". arXiv asks
// for at least 3 seconds between requests (the default ArxivRequestInterval).

#include "platform/Errors.h"
#include "web/ApiClient.h"
#include "web/ApiServices.h"
#include "web/XmlReply.h"

namespace {

// Handed to CXmlReply along with the reply to be parsed.
constexpr std::string_view kName = "arXiv";
// Has no scheme, so that ids beginning with http and with https both match.
constexpr std::string_view kAbstractPath = "arxiv.org/abs/";

/// "2101.00001v2" of "http://arxiv.org/abs/2101.00001v2".
std::string ArxivId(std::string_view entryId)
{
    const std::size_t at = entryId.find(kAbstractPath);
    return at == std::string_view::npos ? std::string() : std::string(entryId.substr(at + kAbstractPath.size()));
}

std::optional<int> Year(std::string_view date)
{
    // Demands four leading digits, so stoi can neither throw nor read a sign:
    // "2021-01-04T00:00:00Z" gives 2021, while a shorter or other text gives no year.
    if (date.size() < 4 || date.substr(0, 4).find_first_not_of("0123456789") != std::string_view::npos) return {};
    return std::stoi(std::string(date.substr(0, 4)));
}

// Turns one Atom entry into a record. Fields the feed leaves out stay empty, apart from the source
// and the two addresses, which have fallbacks.
LiteratureRecord EntryRecord(const xmlNode* entry)
{
    LiteratureRecord record;
    const std::string id = ElementText(ChildElement(entry, "id"));
    record.arxivId = ArxivId(id);
    record.title = ElementText(ChildElement(entry, "title"));
    record.abstract = ElementText(ChildElement(entry, "summary"));
    record.year = Year(ElementText(ChildElement(entry, "published")));
    record.doi = ElementText(ChildElement(entry, "doi"));
    record.source = ElementText(ChildElement(entry, "journal_ref"));
    if (record.source.empty()) record.source = "arXiv";
    for (const xmlNode* author : ChildElements(entry, "author"))
        if (std::string name = ElementText(ChildElement(author, "name")); !name.empty())
            record.authors.push_back(std::move(name));
    // The first link of each kind wins, and one link is tested for both roles.
    for (const xmlNode* link : ChildElements(entry, "link")) {
        if (AttributeOf(link, "rel") == "alternate" && record.address.empty()) record.address = AttributeOf(link, "href");
        if (AttributeOf(link, "type") == "application/pdf" && record.fullTextAddress.empty())
            record.fullTextAddress = AttributeOf(link, "href");
    }
    // The order matters: the page address is settled first, from the id if need be, because the
    // full-text address falls back on it.
    if (record.address.empty()) record.address = id;
    if (record.fullTextAddress.empty()) record.fullTextAddress = record.address;
    return record;
}

// Keeps only the base address from the settings, so changing them later does not affect a service
// already made.
class CArxivService final : public IApiService {
public:
    explicit CArxivService(const WebSearchSettings& settings)
        : base_(settings.Service(SearchEngine::Arxiv).host.BaseAddress() + "/api/query")
    {
    }

    int LargestPage() const override { return 200; }

    std::string PageAddress(const ApiQuery& query, const PageRequest& page) const override
    {
        // The parentheses make the date range apply to the whole keyword list, not just to its
        // last term. With since 2019 and no until, two keywords give (all:a OR all:b) AND
        // submittedDate:[201901010000 TO 999912312359].
        std::string text = BooleanQuery(query, true, "all:");
        if (query.since || query.until)
            text = "(" + text + ") AND submittedDate:[" + std::to_string(query.since.value_or(1000)) + "01010000 TO " +
                   std::to_string(query.until.value_or(9999)) + "12312359]";
        // "start" counts results, not pages: index 2 with size 200 starts at 400.
        return base_ + "?search_query=" + UrlEncoded(text) + "&start=" + std::to_string(page.index * page.size) +
               "&max_results=" + std::to_string(page.size);
    }

    ApiPage ParsePage(std::string_view reply) const override { return ParseArxivFeed(reply); }

    /// The work's PDF, which the extraction reads through its PDF reader (the abstract page when
    /// the feed links no PDF); its title and abstract when that cannot be had.
    std::string FullTextPage(const LiteratureRecord& record, CApiClient& client) const override
    {
        try {
            return client.Get(record.fullTextAddress);
        } catch (const NetworkError& error) {
            // Cancelling must reach the caller rather than end in a substitute page; the other
            // network failures, such as a time-out or a file over the size cap, fall back on the
            // abstract.
            if (error.GetCause() == NetworkError::Cause::Cancelled) throw;
            return RecordTextPage(record);
        }
    }

private:
    std::string base_;
};

}  // namespace

std::unique_ptr<IApiService> MakeArxivService(const WebSearchSettings& settings)
{
    return std::make_unique<CArxivService>(settings);
}

ApiPage ParseArxivFeed(std::string_view reply)
{
    const CXmlReply xml(reply, kName);
    ApiPage page;
    const std::string total = ElementText(ChildElement(xml.Root(), "totalResults"));
    // At most 11 digits and nothing else, so stoll cannot throw or overflow. Otherwise the total
    // stays unset and SearchApiService relies on its other conditions to stop.
    if (!total.empty() && total.size() < 12 && total.find_first_not_of("0123456789") == std::string::npos)
        page.total = std::stoll(total);
    for (const xmlNode* entry : ChildElements(xml.Root(), "entry")) {
        // A request arXiv cannot answer gets a feed with one entry that names the error.
        if (ElementText(ChildElement(entry, "id")).find("/api/errors") != std::string::npos)
            throw NetworkError(NetworkError::Cause::Failed,
                               "the service said: " + ElementText(ChildElement(entry, "summary")));
        LiteratureRecord record = EntryRecord(entry);
        // An entry with neither an alternate link nor an id has no address and is dropped.
        if (!record.address.empty()) page.records.push_back(std::move(record));
    }
    return page;
}
