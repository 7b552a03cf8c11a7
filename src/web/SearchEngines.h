#pragma once

#include "platform/HttpClient.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class CProfile;

/// The engines of the web search, by the codes the document stores. From PubMed on they are the
/// services with a documented web API (ApiServices.h).
enum class SearchEngine : int {
    Google = 1,
    Yahoo = 2,
    Excite = 3,
    Vivisimo = 4,
    InfoSeek = 5,
    Lycos = 6,
    Ncbi = 7,
    PubMed = 8,
    EuropePmc = 9,
    Arxiv = 10,
    Crossref = 11,
    OpenAlex = 12,
    Searxng = 13,
};

inline constexpr int kEngineCount = 13;
inline constexpr int kApiServiceCount = 6;

/// The engine of a code, or nothing for a code outside 1 to 13.
std::optional<SearchEngine> EngineOfCode(int code);
/// "Google", "Yahoo", "Excite", "Vivisimo", "InfoSeek", "Lycos", "NCBI", "PubMed", "EuropePMC",
/// "arXiv", "Crossref", "OpenAlex", "SearXNG".
std::string_view EngineName(SearchEngine engine);
/// The engine of a name, compared ignoring case.
std::optional<SearchEngine> EngineNamed(std::string_view name);
/// Whether the engine is asked through a documented web API rather than by scraping its pages.
bool IsApiService(SearchEngine engine);

/// The engine's position in the search bar's engine list (Google, Vivisimo, Excite, Yahoo,
/// InfoSeek, Lycos, NCBI, then the API services in code order).
int BarIndexOf(SearchEngine engine);
std::optional<SearchEngine> EngineAtBarIndex(int index);

/// A server as a host setting names it: a host name or a numeric IPv4 address, and a port.
struct EngineHost {
    std::string name;
    int port = 80;

    /// "name", or "name:port" when the port is not 80: the text of a "Host: " header.
    std::string Authority() const;
    /// "http://" and the authority: where the engine's request paths start.
    std::string Endpoint() const { return "http://" + Authority(); }
};

/// The host of a setting "HOST" or "HOST:PORT", or nothing when it is not one. Only letters,
/// digits, '-' and '.' make a host, so a setting cannot add to a request more than a server.
std::optional<EngineHost> ParseEngineHost(std::string_view setting);

/// The server of an API service: "https://" unless the setting names "http://", a host, and a port
/// when the setting names one.
struct ServiceHost {
    std::string scheme = "https";
    std::string name;  ///< empty: no server is set (SearXNG has no public default)
    int port = 0;      ///< 0: the scheme's own

    /// "scheme://name[:port]": where the service's request paths start.
    std::string BaseAddress() const;
};

/// The server of a setting "[http://|https://]HOST[:PORT][/]", or nothing when it is not one.
std::optional<ServiceHost> ParseServiceHost(std::string_view setting);

/// Where an API service is and how often it may be asked.
struct ServiceSettings {
    ServiceHost host;
    /// The shortest time between two requests to its server.
    std::chrono::milliseconds requestInterval{1000};
};

/// Where the engines are and how long they may take.
struct WebSearchSettings {
    std::array<EngineHost, 7> hosts;  ///< by engine code - 1, for the engines before the API services
    /// The NCBI base address of the "Referer: " header; empty: "http://" and the NCBI host.
    std::string ncbiBaseAddress;
    NetworkLimits limits;
    std::array<ServiceSettings, kApiServiceCount> services;  ///< by engine code - 8
    /// The user's e-mail address, which the API services ask of their callers; it goes into the
    /// User-Agent and the services' own parameters, never into a log or a page.
    std::string contactEmail;
    std::string pubMedTool = "tolvane";  ///< the E-utilities' "tool" parameter
    std::string pubMedApiKey;            ///< the E-utilities' "api_key"; secret like the e-mail address
    /// The longest wait for a server that asked to be left alone (HTTP 429 or 503) before asking again.
    std::chrono::milliseconds longestRetryWait{60000};

    const EngineHost& Host(SearchEngine engine) const { return hosts[static_cast<std::size_t>(engine) - 1]; }
    EngineHost& Host(SearchEngine engine) { return hosts[static_cast<std::size_t>(engine) - 1]; }
    const ServiceSettings& Service(SearchEngine engine) const { return services[ServiceIndex(engine)]; }
    ServiceSettings& Service(SearchEngine engine) { return services[ServiceIndex(engine)]; }
    std::string NcbiBaseAddress() const;

private:
    static std::size_t ServiceIndex(SearchEngine engine) { return static_cast<std::size_t>(engine) - 8; }
};

/// The engines' public hosts, 15 s to connect, 30 s to wait for more of a reply, 8 MB a reply; the
/// API services at their public servers, asked as often as each allows without a key (PubMed 3
/// times a second, arXiv once in 3 s, the others 5 times a second), SearXNG nowhere.
WebSearchSettings DefaultWebSearchSettings();

/// The settings of the profile's "Web Search" section: "<Engine>Host" (such as "GoogleHost",
/// "NCBIHost", "PubMedHost", "ArxivHost"; an API service's host may name its scheme),
/// "NCBIBaseAddress", "ConnectTimeout" and "ReadTimeout" in seconds, "MaxReplyBytes",
/// "<Service>RequestInterval" in milliseconds (such as "ArxivRequestInterval"), "ContactEmail",
/// "PubMedTool", "PubMedApiKey" (with a key PubMed may be asked 10 times a second) and
/// "LongestRetryWait" in seconds. A value that does not read as its kind keeps the default.
WebSearchSettings ReadWebSearchSettings(const CProfile& profile);
