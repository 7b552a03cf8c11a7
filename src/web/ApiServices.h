#pragma once

// The search services with a documented web API (PubMed, Europe PMC, arXiv, Crossref, OpenAlex,
// SearXNG): what a search asks them, the records they answer with, and one class per service that
// turns a query into request addresses and a reply into records. The transport, the pacing and the
// paging are shared (ApiClient.h).

#include "web/SearchEngines.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CApiClient;

/// A work as a service lists it. Text is UTF-8 without markup.
struct LiteratureRecord {
    std::string title;
    std::vector<std::string> authors;
    std::optional<int> year;
    std::string source;    ///< the journal, the archive or the site
    std::string abstract;  ///< paragraphs separated by blank lines; empty when the service has none
    std::string doi;
    std::string pmid;
    std::string pmcid;
    std::string arxivId;
    /// The work's page on the web: its entry in the result list.
    std::string address;
    /// Where the service keeps the work's full text, when it does.
    std::string fullTextAddress;
};

/// The kinds of work a search may be narrowed to, where a service tells them apart.
enum class WorkType { Any, Article, Review, Preprint };

/// What a search asks a service for.
struct ApiQuery {
    std::vector<std::string> keywords;
    bool matchAll = false;
    std::optional<int> since;  ///< the first year of publication wanted
    std::optional<int> until;  ///< the last one
    WorkType type = WorkType::Any;
};

/// One page of results asked for: pages count from 0 and all have the same size.
struct PageRequest {
    int index = 0;
    int size = 0;
    std::string cursor;  ///< for the services that page by cursor: what the page before named
};

/// What one reply lists.
struct ApiPage {
    std::vector<LiteratureRecord> records;
    std::optional<long long> total;  ///< how many results the service has, when it says
    /// For the services that page by cursor: the next page's cursor; an empty one ends the results.
    std::optional<std::string> nextCursor;
};

/// One service: its requests and the reading of its replies. Parsing throws NetworkError(Failed)
/// for a reply that is not of the service's shape.
class IApiService {
public:
    virtual ~IApiService() = default;

    /// The most results one request may ask for.
    virtual int LargestPage() const = 0;
    /// Whether its results are pages of the web, downloaded as the other engines' results are,
    /// rather than works it describes itself.
    virtual bool ListsWebPages() const { return false; }
    virtual std::string PageAddress(const ApiQuery& query, const PageRequest& page) const = 0;
    virtual ApiPage ParsePage(std::string_view reply) const = 0;
    /// Fills in records that a search page lists by their ids alone, with more requests.
    virtual void Complete(std::vector<LiteratureRecord>& records, CApiClient& client) const;
    /// The page stored as the record's full text: its title and abstract (RecordTextPage), and
    /// more where the service gives more.
    virtual std::string FullTextPage(const LiteratureRecord& record, CApiClient& client) const;
};

/// Asks the service page by page until `wanted` records came (no more are kept; nor one without a
/// web address, nor a second one with an address kept already), a page adds none, the service's
/// total is reached or its cursor ends. Throws what the client throws and NetworkError(Failed) for
/// a reply of another shape.
std::vector<LiteratureRecord> SearchApiService(const IApiService& service, CApiClient& client, const ApiQuery& query,
                                               int wanted);

/// Whether the service can be asked for years of publication (all but SearXNG).
bool FiltersYears(SearchEngine engine);
/// Whether the service can be asked for some kinds of work (PubMed, Europe PMC, Crossref, OpenAlex).
bool FiltersTypes(SearchEngine engine);
/// "any", "article", "review", "preprint".
std::string_view WorkTypeName(WorkType type);
std::optional<WorkType> WorkTypeNamed(std::string_view name);
/// The service's own condition for the type (such as PubMed's "review[pt]" or Crossref's
/// "type:journal-article"), or nothing when the service cannot be asked for it; "" for Any.
std::optional<std::string> TypeCondition(SearchEngine engine, WorkType type);

/// The service of an API engine, at the server and with the parameters the settings name.
std::unique_ptr<IApiService> MakeApiService(SearchEngine engine, const WebSearchSettings& settings);

std::unique_ptr<IApiService> MakePubMedService(const WebSearchSettings& settings);
std::unique_ptr<IApiService> MakeEuropePmcService(const WebSearchSettings& settings);
std::unique_ptr<IApiService> MakeArxivService(const WebSearchSettings& settings);
std::unique_ptr<IApiService> MakeCrossrefService(const WebSearchSettings& settings);
std::unique_ptr<IApiService> MakeOpenAlexService(const WebSearchSettings& settings);
std::unique_ptr<IApiService> MakeSearxngService(const WebSearchSettings& settings);

/// The records of a PubMed "efetch" reply (XML), in its order.
std::vector<LiteratureRecord> ParsePubMedArticles(std::string_view reply);
/// The body text of a Europe PMC "fullTextXML" reply (JATS), paragraphs separated by blank lines.
std::string ParseEuropePmcFullText(std::string_view reply);
/// The records of an arXiv Atom feed. Throws NetworkError(Failed) for the feed of an error.
ApiPage ParseArxivFeed(std::string_view reply);
/// The abstract an OpenAlex record keeps as an inverted index (each word with its positions),
/// put back in order; positions past the longest abstract a work may have are passed over.
std::string AbstractOfInvertedIndex(const std::string& indexJson);

/// The text of a fragment of markup (JATS in a JSON reply, HTML): the tags dropped, the character
/// references decoded, the paragraphs separated by blank lines (XmlReply.h's ParagraphText).
std::string MarkupText(std::string_view fragment);

/// Percent-encodes everything but letters, digits and "-._~", for a query parameter.
std::string UrlEncoded(std::string_view text);
/// The keywords trimmed, each of several words in double quotes when `quotePhrases`, each after
/// `field`, joined by " AND " or " OR ".
std::string BooleanQuery(const ApiQuery& query, bool quotePhrases, std::string_view field = {});
/// The keywords trimmed and joined by blanks, for services that weigh words rather than combine them.
std::string WordQuery(const ApiQuery& query);

/// The description page of a record: title, authors, year, source and its identifiers as links,
/// then the abstract.
std::string RecordDescriptionPage(const LiteratureRecord& record);
/// The page the extraction reads for a record: the title, the abstract and, when there is one, the
/// full text, paragraphs separated by blank lines.
std::string RecordTextPage(const LiteratureRecord& record, std::string_view fullText = {});
