// Crossref's REST API: "/works" (JSON) paged by "rows" and "offset"; "mailto" puts the requests in
// its polite pool. Abstracts are deposited as JATS markup, turned into text here.

#include "web/ApiClient.h"
#include "web/ApiServices.h"
#include "web/JsonReply.h"
#include "web/XmlReply.h"

namespace {

constexpr std::string_view kName = "Crossref";

// Takes the first entry of an array field. An empty array, or a first entry that is not a string,
// gives an empty string, so callers need no check of their own.
std::string FirstText(const nlohmann::json& item, std::string_view name)
{
    const nlohmann::json& values = ArrayOf(item, name);
    return !values.empty() && values.front().is_string() ? values.front().get<std::string>() : std::string();
}

/// The first part of the first "date-parts" of the date the work was issued.
std::optional<int> IssuedYear(const nlohmann::json& item)
{
    // The order of the names is the order of preference. A date without a usable year lets the
    // next name be tried: "issued" with [[null]] falls through to "published", while [[2020,5,1]]
    // ends the search with 2020.
    for (const std::string_view name : {"issued", "published", "published-print", "published-online"}) {
        const nlohmann::json* date = MemberOf(item, name);
        if (!date) continue;
        const nlohmann::json& parts = ArrayOf(*date, "date-parts");
        // Both array levels are checked before front() is called, as front() of an empty JSON
        // array is undefined.
        if (parts.empty() || !parts.front().is_array() || parts.front().empty()) continue;
        const nlohmann::json& year = parts.front().front();
        if (year.is_number_integer()) return YearOf(year.get<long long>());
    }
    return {};
}

// Builds "given family" for an author, or whichever of the two parts is there. The "name" field is
// read only when both are empty, and an author with none of the three is left out, so the list
// holds no empty names.
std::vector<std::string> Authors(const nlohmann::json& item)
{
    std::vector<std::string> authors;
    for (const nlohmann::json& author : ArrayOf(item, "author")) {
        const std::string given = TextOf(author, "given");
        std::string name = TextOf(author, "family");
        if (!given.empty()) name = name.empty() ? given : given + " " + name;
        if (name.empty()) name = TextOf(author, "name");
        if (!name.empty()) authors.push_back(std::move(name));
    }
    return authors;
}

// Turns a query into Crossref request addresses and a reply into records. It does no requests
// itself, and both strings are fixed at construction, so its const methods depend on nothing but
// their arguments and the settings given then.
class CCrossrefService final : public IApiService {
public:
    explicit CCrossrefService(const WebSearchSettings& settings)
        : base_(settings.Service(SearchEngine::Crossref).host.BaseAddress() + "/works")
    {
        // Begins with "&" because PageAddress appends it after parameters that are already there;
        // without a contact address it stays empty and adds nothing.
        if (!settings.contactEmail.empty()) mailto_ = "&mailto=" + UrlEncoded(settings.contactEmail);
    }

    int LargestPage() const override { return 1000; }

    std::string PageAddress(const ApiQuery& query, const PageRequest& page) const override
    {
        // The offset counts works, not pages: index 2 with a size of 100 gives offset=200.
        std::string address = base_ + "?query=" + UrlEncoded(WordQuery(query)) + "&rows=" + std::to_string(page.size) +
                              "&offset=" + std::to_string(page.index * page.size);
        std::string filter;
        if (query.since) filter = "from-pub-date:" + std::to_string(*query.since);
        // The inner parentheses make a std::string first; without them two character pointers
        // would be added, which does not compile. Years 2010 and 2020 give
        // "from-pub-date:2010,until-pub-date:2020".
        if (query.until) filter += (filter.empty() ? "" : ",") + ("until-pub-date:" + std::to_string(*query.until));
        if (const std::string type = TypeCondition(SearchEngine::Crossref, query.type).value_or(""); !type.empty())
            filter += (filter.empty() ? "" : ",") + type;
        if (!filter.empty()) address += "&filter=" + UrlEncoded(filter);
        return address + mailto_;
    }

    ApiPage ParsePage(std::string_view reply) const override
    {
        const nlohmann::json json = ParseJsonReply(reply, kName);
        const nlohmann::json* message = MemberOf(json, "message");
        // A reply without a "message", or with a status other than "ok", is an error and not an
        // empty page, so a caller can tell a refusal from a search that found nothing.
        if (!message || TextOf(json, "status") != "ok")
            throw NetworkError(NetworkError::Cause::Failed, "the reply lists no works");
        ApiPage page;
        if (const auto total = NumberOf(*message, "total-results")) page.total = *total;
        for (const nlohmann::json& item : ArrayOf(*message, "items")) {
            LiteratureRecord record;
            record.title = MarkupText(FirstText(item, "title"));
            record.authors = Authors(item);
            record.year = IssuedYear(item);
            record.source = FirstText(item, "container-title");
            record.abstract = MarkupText(TextOf(item, "abstract"));
            record.doi = TextOf(item, "DOI");
            record.address = TextOf(item, "URL");
            // The DOI stands in for a missing URL. With neither, the address stays empty and the
            // record is still returned.
            if (record.address.empty() && !record.doi.empty()) record.address = "https://doi.org/" + record.doi;
            page.records.push_back(std::move(record));
        }
        return page;
    }

private:
    std::string base_;
    std::string mailto_;
};

}  // namespace

std::unique_ptr<IApiService> MakeCrossrefService(const WebSearchSettings& settings)
{
    return std::make_unique<CCrossrefService>(settings);
}
