// A SearXNG instance the user names: "/search?q=...&format=json", paged by "pageno". Its results
// are pages of the web, downloaded as the other engines' results are.

#include "web/ApiServices.h"
#include "web/JsonReply.h"

namespace {

constexpr std::string_view kName = "SearXNG";

class CSearxngService final : public IApiService {
public:
    explicit CSearxngService(const WebSearchSettings& settings)
        : base_(settings.Service(SearchEngine::Searxng).host.BaseAddress() + "/search")
    {
    }

    /// An instance lists as many results a page as it is set up to; more cannot be asked for.
    int LargestPage() const override { return 10; }
    bool ListsWebPages() const override { return true; }

    std::string PageAddress(const ApiQuery& query, const PageRequest& page) const override
    {
        return base_ + "?q=" + UrlEncoded(BooleanQuery(query, true)) +
               "&format=json&pageno=" + std::to_string(page.index + 1);
    }

    ApiPage ParsePage(std::string_view reply) const override
    {
        const nlohmann::json json = ParseJsonReply(reply, kName);
        const nlohmann::json* results = MemberOf(json, "results");
        if (!results || !results->is_array())
            throw NetworkError(NetworkError::Cause::Failed, "the reply lists no results");
        ApiPage page;
        for (const nlohmann::json& result : *results) {
            LiteratureRecord record;
            record.title = TextOf(result, "title");
            record.abstract = TextOf(result, "content");
            record.source = TextOf(result, "engine");
            record.address = TextOf(result, "url");
            page.records.push_back(std::move(record));
        }
        return page;
    }

private:
    std::string base_;
};

}  // namespace

std::unique_ptr<IApiService> MakeSearxngService(const WebSearchSettings& settings)
{
    return std::make_unique<CSearxngService>(settings);
}
