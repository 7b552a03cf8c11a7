// OpenAlex's "/works?search=" (JSON), paged by "page" and "per_page"; "mailto" as its polite pool
// asks. The abstracts come as inverted indexes and are put back in order.

#include "web/ApiClient.h"
#include "web/ApiServices.h"
#include "web/JsonReply.h"

#include <map>

namespace {

constexpr std::string_view kName = "OpenAlex";
/// No abstract is longer; a reply that places a word further is not believed there.
constexpr long long kLongestAbstract = 20000;
/// Nor does one take more bytes: a reply repeating one long word at every place stops here.
constexpr std::size_t kMostAbstractBytes = 200000;

std::string WithoutPrefix(std::string text, std::string_view prefix)
{
    return text.starts_with(prefix) ? text.substr(prefix.size()) : text;
}

// Inverts the index, which lists for each word the places where it stands: {"the":[0,2],"cat":[1]}
// becomes "the cat the". Anything but an object, such as the null of a work without an abstract,
// gives an empty text.
std::string RebuiltAbstract(const nlohmann::json& index)
{
    if (!index.is_object()) return {};
    // The map sorts by place, so walking through it gives the reading order. It points at the keys
    // inside `index`, which must therefore stay unchanged until the text is built. Two words
    // claiming one place leave the later one, and gaps between places close up.
    std::map<long long, const std::string*> words;
    for (const auto& [word, positions] : index.items()) {
        if (!positions.is_array()) continue;
        for (const nlohmann::json& position : positions)
            if (position.is_number_integer() && position.get<long long>() >= 0 &&
                position.get<long long>() < kLongestAbstract)
                words[position.get<long long>()] = &word;
    }
    std::string text;
    for (const auto& [position, word] : words) {
        // The 1 stands for the space. At 199,990 bytes a word of 10 would make 200,001, so the
        // text ends before it; the abstract is then cut short but still returned.
        if (text.size() + word->size() + 1 > kMostAbstractBytes) break;
        text += (text.empty() ? "" : " ") + *word;
    }
    return text;
}

class COpenAlexService final : public IApiService {
public:
    explicit COpenAlexService(const WebSearchSettings& settings)
        : base_(settings.Service(SearchEngine::OpenAlex).host.BaseAddress() + "/works")
    {
        if (!settings.contactEmail.empty()) mailto_ = "&mailto=" + UrlEncoded(settings.contactEmail);
    }

    int LargestPage() const override { return 200; }

    std::string PageAddress(const ApiQuery& query, const PageRequest& page) const override
    {
        // The index counts from 0 and the service from 1, so index 0 asks for page=1.
        std::string address = base_ + "?search=" + UrlEncoded(BooleanQuery(query, true)) +
                              "&per_page=" + std::to_string(page.size) + "&page=" + std::to_string(page.index + 1);
        // Conditions are joined by commas, which OpenAlex reads as "and". The years 2015 to 2019
        // become "from_publication_date:2015-01-01,to_publication_date:2019-12-31", so both years
        // count in full; each part adds its comma only when something precedes it.
        std::string filter;
        if (query.since) filter = "from_publication_date:" + std::to_string(*query.since) + "-01-01";
        if (query.until)
            filter += (filter.empty() ? "" : ",") + ("to_publication_date:" + std::to_string(*query.until) + "-12-31");
        if (const std::string type = TypeCondition(SearchEngine::OpenAlex, query.type).value_or(""); !type.empty())
            filter += (filter.empty() ? "" : ",") + type;
        if (!filter.empty()) address += "&filter=" + UrlEncoded(filter);
        return address + mailto_;
    }

    ApiPage ParsePage(std::string_view reply) const override
    {
        const nlohmann::json json = ParseJsonReply(reply, kName);
        const nlohmann::json* results = MemberOf(json, "results");
        // Stricter than for the single fields: without the list the reply is a failure, while an
        // empty list is a valid page with no records.
        if (!results || !results->is_array())
            throw NetworkError(NetworkError::Cause::Failed, "the reply lists no works");
        ApiPage page;
        if (const nlohmann::json* meta = MemberOf(json, "meta"))
            if (const auto count = NumberOf(*meta, "count")) page.total = *count;
        for (const nlohmann::json& work : *results) {
            LiteratureRecord record;
            record.title = TextOf(work, "display_name");
            if (record.title.empty()) record.title = TextOf(work, "title");
            record.year = YearOf(NumberOf(work, "publication_year"));
            for (const nlohmann::json& authorship : ArrayOf(work, "authorships"))
                if (const nlohmann::json* author = MemberOf(authorship, "author"))
                    if (std::string name = TextOf(*author, "display_name"); !name.empty())
                        record.authors.push_back(std::move(name));
            // Either level may be null in the reply. MemberOf gives nothing for a member of a null
            // value, so the source simply stays empty.
            if (const nlohmann::json* location = MemberOf(work, "primary_location"))
                if (const nlohmann::json* source = MemberOf(*location, "source"))
                    record.source = TextOf(*source, "display_name");
            if (const nlohmann::json* index = MemberOf(work, "abstract_inverted_index"))
                record.abstract = RebuiltAbstract(*index);
            // The DOI arrives as a full address and is used in both forms: bare in the record's
            // field, whole as its address. A work without one is addressed by its OpenAlex id.
            const std::string doi = TextOf(work, "doi");
            record.doi = WithoutPrefix(doi, "https://doi.org/");
            if (const nlohmann::json* ids = MemberOf(work, "ids"))
                record.pmid = WithoutPrefix(TextOf(*ids, "pmid"), "https://pubmed.ncbi.nlm.nih.gov/");
            record.address = doi.empty() ? TextOf(work, "id") : doi;
            page.records.push_back(std::move(record));
        }
        return page;
    }

private:
    std::string base_;
    std::string mailto_;
};

}  // namespace

std::unique_ptr<IApiService> MakeOpenAlexService(const WebSearchSettings& settings)
{
    return std::make_unique<COpenAlexService>(settings);
}

std::string AbstractOfInvertedIndex(const std::string& indexJson)
{
    // With exceptions turned off, text that is not JSON parses to a discarded value, which is no
    // object and so gives an empty abstract.
    return RebuiltAbstract(nlohmann::json::parse(indexJson, nullptr, false));
}
