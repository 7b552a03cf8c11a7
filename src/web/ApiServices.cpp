/*
 * Holds what the API services share: the paging loop, the tables of work types, the builders of
 * query text and the HTML pages made from records. SearchApiService drives a search: the service
 * builds an address, the client fetches it, the service parses the reply and completes its
 * records, and the loop keeps the new ones. The page builders escape record text as they insert
 * it, so records must hold plain text rather than markup.
 */
#include "web/ApiServices.h"

#include "text/Characters.h"
#include "web/ApiClient.h"
#include "web/ResultPages.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// The characters RFC 3986 lets stand unencoded anywhere in an address.
bool IsUnreserved(char c)
{
    return IsAsciiLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Works byte by byte, which leaves UTF-8 intact because the replaced characters are all ASCII.
// Single quotes stay as they are, so attribute values built with it must stand in double quotes,
// as in Link.
std::string Escaped(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

/// The text's paragraphs (separated by blank lines), each in a "p" element.
std::string Paragraphs(std::string_view text)
{
    std::string html;
    while (!text.empty()) {
        // Without a further blank line, end is npos: substr then takes all the rest and the whole
        // text is removed, which ends the loop. Empty text gives no element at all.
        const std::size_t end = text.find("\n\n");
        html += "<p>" + Escaped(text.substr(0, end)) + "</p>\n";
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
    }
    return html;
}

// The label goes in unescaped, so it must be fixed text; the address and the shown text are
// escaped here and must not be escaped before.
std::string Link(std::string_view label, std::string_view address, std::string_view shown)
{
    return std::string(label) + ": <a href=\"" + Escaped(address) + "\">" + Escaped(shown) + "</a><br>\n";
}

// Leaves the body element open; whoever calls it must append kPageEnd.
std::string PageStart(std::string_view title)
{
    return "<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escaped(title) + "</title>\n</head>\n<body>\n<h1>" +
           Escaped(title) + "</h1>\n";
}

constexpr std::string_view kPageEnd = "</body>\n</html>\n";

}  // namespace

// The default adds nothing, for services whose search pages already carry whole records.
void IApiService::Complete(std::vector<LiteratureRecord>&, CApiClient&) const {}

std::string IApiService::FullTextPage(const LiteratureRecord& record, CApiClient&) const
{
    return RecordTextPage(record);
}

std::vector<LiteratureRecord> SearchApiService(const IApiService& service, CApiClient& client, const ApiQuery& query,
                                               int wanted)
{
    std::vector<LiteratureRecord> records;
    std::set<std::string> addresses;
    // The size stays the same for the whole search, even when fewer records are still wanted,
    // because services derive offsets from index times size. For 250 wanted and a largest page of
    // 200, two pages of 200 are asked for and the second is used only in part. With nothing
    // wanted, no request is sent.
    PageRequest page{0, std::min(wanted, service.LargestPage()), {}};
    while (static_cast<int>(records.size()) < wanted) {
        ApiPage reply = service.ParsePage(client.Get(service.PageAddress(query, page)));
        service.Complete(reply.records, client);
        // Lets the loop tell whether this page added a record. The address is inserted last in the
        // condition below, after the other tests passed, and a record is moved only once it is
        // accepted.
        const std::size_t before = records.size();
        // A work without a web address cannot become a page: it neither counts nor stands for another.
        for (LiteratureRecord& record : reply.records)
            if (static_cast<int>(records.size()) < wanted && IsWebAddress(record.address) &&
                addresses.insert(record.address).second)
                records.push_back(std::move(record));
        ++page.index;
        // A page that adds nothing new ends the search, so that no server can keep it going.
        const bool addedNone = records.size() == before;
        // The index was already raised, so it equals the number of pages asked for: with 350
        // results and pages of 200, 1 * 200 goes on and 2 * 200 stops. The product is taken in
        // long long so that it cannot overflow int.
        const bool pastTotal = reply.total && static_cast<long long>(page.index) * page.size >= *reply.total;
        // A cursor equal to the one just sent would fetch the same page again, so it ends the
        // search like an empty one.
        const bool cursorEnded = reply.nextCursor && (reply.nextCursor->empty() || *reply.nextCursor == page.cursor);
        if (addedNone || pastTotal || cursorEnded) break;
        if (reply.nextCursor) page.cursor = std::move(*reply.nextCursor);
    }
    return records;
}

bool FiltersYears(SearchEngine engine)
{
    return IsApiService(engine) && engine != SearchEngine::Searxng;
}

namespace {

// In the order of WorkType's enumerators, since WorkTypeName and WorkTypeNamed convert by
// position; a new type needs its name at the same place.
constexpr std::string_view kWorkTypeNames[] = {"any", "article", "review", "preprint"};

struct TypeConditions {
    SearchEngine engine;
    const char* article;  ///< null: the service cannot be asked for the type
    const char* review;
    const char* preprint;
};

// An engine without a row cannot be narrowed by type at all; a null within a row rules out that
// one type only.
constexpr TypeConditions kTypeConditions[] = {
    {SearchEngine::PubMed, "\"journal article\"[pt]", "review[pt]", "preprint[pt]"},
    {SearchEngine::EuropePmc, "PUB_TYPE:\"journal article\"", "PUB_TYPE:\"review\"", "SRC:PPR"},
    {SearchEngine::Crossref, "type:journal-article", nullptr, "type:posted-content"},
    {SearchEngine::OpenAlex, "type:article", "type:review", "type:preprint"},
};

}  // namespace

std::string_view WorkTypeName(WorkType type)
{
    return kWorkTypeNames[static_cast<std::size_t>(type)];
}

std::optional<WorkType> WorkTypeNamed(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(kWorkTypeNames); ++i)
        if (kWorkTypeNames[i] == name) return static_cast<WorkType>(i);
    return {};
}

bool FiltersTypes(SearchEngine engine)
{
    // True as soon as the engine has a row, even if one type is null there; TypeCondition answers
    // for a single type.
    return std::any_of(std::begin(kTypeConditions), std::end(kTypeConditions),
                       [engine](const TypeConditions& conditions) { return conditions.engine == engine; });
}

std::optional<std::string> TypeCondition(SearchEngine engine, WorkType type)
{
    // An empty string means no condition is needed, which callers must tell apart from the empty
    // optional, meaning the type cannot be asked for.
    if (type == WorkType::Any) return std::string();
    for (const TypeConditions& conditions : kTypeConditions) {
        if (conditions.engine != engine) continue;
        const char* condition = type == WorkType::Article  ? conditions.article
                                : type == WorkType::Review ? conditions.review
                                                           : conditions.preprint;
        // For Crossref and Review the pointer is null, no later row matches, and the empty
        // optional is returned.
        if (condition) return std::string(condition);
    }
    return {};
}

std::unique_ptr<IApiService> MakeApiService(SearchEngine engine, const WebSearchSettings& settings)
{
    switch (engine) {
        case SearchEngine::PubMed:
            return MakePubMedService(settings);
        case SearchEngine::EuropePmc:
            return MakeEuropePmcService(settings);
        case SearchEngine::Arxiv:
            return MakeArxivService(settings);
        case SearchEngine::Crossref:
            return MakeCrossrefService(settings);
        case SearchEngine::OpenAlex:
            return MakeOpenAlexService(settings);
        case SearchEngine::Searxng:
            return MakeSearxngService(settings);
        // Engines that are not API services get null, so callers must check for it.
        default:
            return nullptr;
    }
}

std::string UrlEncoded(std::string_view text)
{
    std::string encoded;
    for (const char c : text) {
        if (IsUnreserved(c)) {
            encoded += c;
        } else {
            // Room for the percent sign, two hex digits and the terminating null. The cast to
            // unsigned char keeps bytes above 0x7F from being widened as negative numbers: "é" in
            // UTF-8 becomes %C3%A9.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
            encoded += escape;
        }
    }
    return encoded;
}

std::string BooleanQuery(const ApiQuery& query, bool quotePhrases, std::string_view field)
{
    std::string text;
    for (const std::string& keyword : query.keywords) {
        const std::string_view trimmed = TrimSpaces(keyword);
        if (trimmed.empty()) continue;
        // The operator depends on the text so far, not on the keyword's position, so blank
        // keywords leave no stray operator. With matchAll, quotePhrases and the field "all:", the
        // keywords " gene therapy ", "" and "crispr" give all:"gene therapy" AND all:crispr.
        if (!text.empty()) text += query.matchAll ? " AND " : " OR ";
        const bool phrase = quotePhrases && trimmed.find(' ') != std::string_view::npos;
        text += std::string(field) + (phrase ? "\"" + std::string(trimmed) + "\"" : std::string(trimmed));
    }
    return text;
}

std::string WordQuery(const ApiQuery& query)
{
    std::string text;
    for (const std::string& keyword : query.keywords) {
        const std::string_view trimmed = TrimSpaces(keyword);
        if (trimmed.empty()) continue;
        if (!text.empty()) text += ' ';
        text += trimmed;
    }
    return text;
}

std::string RecordDescriptionPage(const LiteratureRecord& record)
{
    std::string page = PageStart(record.title);
    std::string authors;
    for (const std::string& author : record.authors) authors += (authors.empty() ? "" : ", ") + author;
    if (!authors.empty()) page += "<p>" + Escaped(authors) + "</p>\n";
    // Either part may be missing: the comma appears only when a source stands before the year.
    std::string published = record.source;
    if (record.year) published += (published.empty() ? "" : ", ") + std::to_string(*record.year);
    if (!published.empty()) page += "<p>" + Escaped(published) + "</p>\n";
    page += "<p>\n";
    // The identifiers must be bare, since each link puts its own prefix before them; a record's
    // empty ones get no line.
    if (!record.doi.empty()) page += Link("DOI", "https://doi.org/" + record.doi, record.doi);
    if (!record.pmid.empty()) page += Link("PMID", "https://pubmed.ncbi.nlm.nih.gov/" + record.pmid + "/", record.pmid);
    if (!record.pmcid.empty())
        page += Link("PMCID", "https://www.ncbi.nlm.nih.gov/pmc/articles/" + record.pmcid + "/", record.pmcid);
    if (!record.arxivId.empty()) page += Link("arXiv", "https://arxiv.org/abs/" + record.arxivId, record.arxivId);
    if (!record.address.empty()) page += Link("Page", record.address, record.address);
    page += "</p>\n";
    return page + Paragraphs(record.abstract) + std::string(kPageEnd);
}

std::string RecordTextPage(const LiteratureRecord& record, std::string_view fullText)
{
    return PageStart(record.title) + Paragraphs(record.abstract) + Paragraphs(fullText) + std::string(kPageEnd);
}
