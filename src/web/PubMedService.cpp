// PubMed through the NCBI E-utilities: "esearch.fcgi" (JSON) lists the PMIDs of a search page,
// "efetch.fcgi" (XML, rettype=abstract) gives their titles, abstracts, authors, journals and DOIs.

#include "web/ApiClient.h"
#include "web/ApiServices.h"
#include "web/JsonReply.h"
#include "web/XmlReply.h"

#include <map>

namespace {

constexpr std::string_view kName = "PubMed";

/// The year of a PubDate: its Year, else the year a MedlineDate ("2019 Nov-Dec") starts with.
std::optional<int> PublicationYear(const xmlNode* pubDate)
{
    std::string text = ElementText(ChildElement(pubDate, "Year"));
    // A MedlineDate that does not begin with a year, such as "Fall 2019", yields "Fall" here and
    // is turned away by the digit check below, which also means that stoi gets nothing it cannot
    // convert.
    if (text.empty()) text = ElementText(ChildElement(pubDate, "MedlineDate")).substr(0, 4);
    if (text.size() != 4 || text.find_first_not_of("0123456789") != std::string::npos) return {};
    return std::stoi(text);
}

// A group's collective name takes precedence over personal names. Otherwise the given name comes
// before the family name, with the initials standing in for a missing ForeName. An author with
// none of these gives an empty name, which ArticleRecord leaves out.
std::string AuthorName(const xmlNode* author)
{
    if (const std::string collective = ElementText(ChildElement(author, "CollectiveName")); !collective.empty())
        return collective;
    std::string given = ElementText(ChildElement(author, "ForeName"));
    if (given.empty()) given = ElementText(ChildElement(author, "Initials"));
    const std::string family = ElementText(ChildElement(author, "LastName"));
    return given.empty() ? family : given + " " + family;
}

/// The abstract's sections, each a paragraph, a labelled one starting with its label.
std::string AbstractText(const xmlNode* abstract)
{
    std::string text;
    for (const xmlNode* section : ChildElements(abstract, "AbstractText")) {
        std::string paragraph = ElementText(section);
        if (paragraph.empty()) continue;
        // A section labelled METHODS becomes "METHODS: " and its text. Empty sections were skipped
        // above, so no label stands alone.
        if (const std::string label = AttributeOf(section, "Label"); !label.empty())
            paragraph = label + ": " + paragraph;
        text += (text.empty() ? "" : "\n\n") + paragraph;
    }
    return text;
}

// Gathers one article from two branches: MedlineCitation has the bibliographic fields, PubmedData
// the list of identifiers. The address is left to ParseArticles, which first checks the PMID.
LiteratureRecord ArticleRecord(const xmlNode* article)
{
    const xmlNode* citation = ChildElement(article, "MedlineCitation");
    const xmlNode* details = ChildElement(citation, "Article");
    const xmlNode* journal = ChildElement(details, "Journal");
    LiteratureRecord record;
    record.pmid = ElementText(ChildElement(citation, "PMID"));
    record.title = ElementText(ChildElement(details, "ArticleTitle"));
    record.source = ElementText(ChildElement(journal, "Title"));
    record.year = PublicationYear(ChildElement(ChildElement(journal, "JournalIssue"), "PubDate"));
    record.abstract = AbstractText(ChildElement(details, "Abstract"));
    for (const xmlNode* author : ChildElements(ChildElement(details, "AuthorList"), "Author"))
        if (std::string name = AuthorName(author); !name.empty()) record.authors.push_back(std::move(name));
    for (const xmlNode* id :
         ChildElements(ChildElement(ChildElement(article, "PubmedData"), "ArticleIdList"), "ArticleId")) {
        const std::string type = AttributeOf(id, "IdType");
        // The first identifier of a type that has text wins; later ones of that type do not
        // replace it.
        if (type == "doi" && record.doi.empty()) record.doi = ElementText(id);
        if (type == "pmc" && record.pmcid.empty()) record.pmcid = ElementText(id);
    }
    // Consulted only while the DOI is still empty, so the identifier list above has precedence
    // over the article's own location.
    for (const xmlNode* id : ChildElements(details, "ELocationID"))
        if (record.doi.empty() && AttributeOf(id, "EIdType") == "doi") record.doi = ElementText(id);
    return record;
}

// Accepts 1 to 12 digits. Complete joins these ids with commas into an address without encoding
// them, and ParseArticles builds a path from them, so both rely on nothing but digits getting
// through.
bool IsPmid(std::string_view id)
{
    return !id.empty() && id.size() <= 12 && id.find_first_not_of("0123456789") == std::string_view::npos;
}

// Searches in two steps, since a search reply holds only identifiers. ParsePage makes records with
// nothing but a PMID, and Complete must then run on them to fetch everything else; until then they
// have no title or address.
class CPubMedService final : public IApiService {
public:
    explicit CPubMedService(const WebSearchSettings& settings)
        : base_(settings.Service(SearchEngine::PubMed).host.BaseAddress() + "/entrez/eutils/"),
          caller_("&tool=" + UrlEncoded(settings.pubMedTool))
    {
        // Optional parameters are added only when set, so no empty e-mail or key is sent.
        if (!settings.contactEmail.empty()) caller_ += "&email=" + UrlEncoded(settings.contactEmail);
        if (!settings.pubMedApiKey.empty()) caller_ += "&api_key=" + UrlEncoded(settings.pubMedApiKey);
    }

    int LargestPage() const override { return 200; }

    std::string PageAddress(const ApiQuery& query, const PageRequest& page) const override
    {
        std::string term = BooleanQuery(query, true);
        // The parentheses make the type apply to the whole query: for "a OR b" the term becomes
        // "(a OR b) AND " and the type, not a type that binds to b alone.
        if (const std::string type = TypeCondition(SearchEngine::PubMed, query.type).value_or(""); !type.empty())
            term = "(" + term + ") AND " + type;
        // The offset counts records, not pages: index 2 with 200 a page starts at 400. The page
        // size must therefore stay the same throughout a search, or pages would overlap or leave
        // gaps.
        std::string address = base_ + "esearch.fcgi?db=pubmed&retmode=json&term=" + UrlEncoded(term) +
                              "&retstart=" + std::to_string(page.index * page.size) +
                              "&retmax=" + std::to_string(page.size);
        // E-utilities takes the two dates only as a pair, so a missing one is filled in: until
        // 2010 alone gives mindate=1800 and maxdate=2010.
        if (query.since || query.until)
            address += "&datetype=pdat&mindate=" + std::to_string(query.since.value_or(1800)) +
                       "&maxdate=" + std::to_string(query.until.value_or(3000));
        return address + caller_;
    }

    ApiPage ParsePage(std::string_view reply) const override
    {
        const nlohmann::json json = ParseJsonReply(reply, kName);
        const nlohmann::json* result = MemberOf(json, "esearchresult");
        if (!result || !result->is_object()) {
            // A reply without a result may say why; its own message is then passed on in the
            // exception.
            const std::string error = TextOf(json, "error");
            throw NetworkError(NetworkError::Cause::Failed,
                               error.empty() ? "the reply lists no search result" : "the service said: " + error);
        }
        ApiPage page;
        if (const auto count = NumberOf(*result, "count")) page.total = *count;
        for (const nlohmann::json& id : ArrayOf(*result, "idlist")) {
            // Anything that is not a PMID is dropped here, before Complete can put it into an
            // address. The total still counts what the service reported.
            if (!id.is_string() || !IsPmid(id.get_ref<const std::string&>())) continue;
            LiteratureRecord record;
            record.pmid = id.get<std::string>();
            page.records.push_back(std::move(record));
        }
        return page;
    }

    /// One "efetch" for the page's PMIDs; a PMID it does not describe is dropped.
    void Complete(std::vector<LiteratureRecord>& records, CApiClient& client) const override
    {
        // Without this an empty page would cost a request with an empty id list.
        if (records.empty()) return;
        std::string ids;
        for (const LiteratureRecord& record : records) ids += (ids.empty() ? "" : ",") + record.pmid;
        const std::string reply =
            client.Get(base_ + "efetch.fcgi?db=pubmed&rettype=abstract&retmode=xml&id=" + ids + caller_);
        // Keyed by PMID because the reply is matched to the request by identifier, not by
        // position. Should the reply describe a PMID twice, emplace keeps the first.
        std::map<std::string, LiteratureRecord> fetched;
        for (LiteratureRecord& record : ParseArticles(reply)) fetched.emplace(record.pmid, std::move(record));
        std::vector<LiteratureRecord> completed;
        // Walking through the requested records, not the map, keeps the order of the search
        // result; the map's order is that of the PMIDs as text.
        for (const LiteratureRecord& record : records) {
            const auto found = fetched.find(record.pmid);
            if (found != fetched.end()) completed.push_back(std::move(found->second));
        }
        // Replaced only at the end, so an exception from the request or the parsing leaves the
        // caller's records as they were.
        records = std::move(completed);
    }

    /// The records of an "efetch" reply, each with its PubMed address.
    static std::vector<LiteratureRecord> ParseArticles(std::string_view reply)
    {
        const CXmlReply xml(reply, kName);
        std::vector<LiteratureRecord> records;
        for (const xmlNode* article : ChildElements(xml.Root(), "PubmedArticle")) {
            LiteratureRecord record = ArticleRecord(article);
            // Without a usable PMID an article could be neither addressed nor matched to a
            // request.
            if (!IsPmid(record.pmid)) continue;
            record.address = "https://pubmed.ncbi.nlm.nih.gov/" + record.pmid + "/";
            records.push_back(std::move(record));
        }
        return records;
    }

private:
    std::string base_;
    std::string caller_;  ///< the tool, e-mail and key parameters every request carries
};

}  // namespace

std::unique_ptr<IApiService> MakePubMedService(const WebSearchSettings& settings)
{
    return std::make_unique<CPubMedService>(settings);
}

std::vector<LiteratureRecord> ParsePubMedArticles(std::string_view reply)
{
    return CPubMedService::ParseArticles(reply);
}
