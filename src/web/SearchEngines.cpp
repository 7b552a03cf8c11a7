#include "web/SearchEngines.h"

#include "platform/Profile.h"
#include "text/Characters.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view kSection = "Web Search";

/// By engine code - 1.
constexpr std::array<std::string_view, kEngineCount> kNames = {
    "Google", "Yahoo",     "Excite", "Vivisimo", "InfoSeek", "Lycos",   "NCBI",
    "PubMed", "EuropePMC", "arXiv",  "Crossref", "OpenAlex", "SearXNG"};
/// The API services' names in their settings' keys, by engine code - 8.
constexpr std::array<std::string_view, kApiServiceCount> kServiceKeys = {"PubMed",   "EuropePMC", "Arxiv",
                                                                         "Crossref", "OpenAlex",  "SearXNG"};
constexpr std::array<std::string_view, kApiServiceCount> kServiceHosts = {
    "eutils.ncbi.nlm.nih.gov", "www.ebi.ac.uk", "export.arxiv.org", "api.crossref.org", "api.openalex.org", ""};
constexpr std::array<int, kApiServiceCount> kServiceIntervals = {334, 200, 3000, 200, 200, 1000};
/// PubMed's interval for a caller with an API key.
constexpr int kPubMedKeyInterval = 100;
constexpr std::array<std::string_view, 7> kPublicHosts = {"www.google.com",      "search.yahoo.com", "msxml.excite.com",
                                                          "vivisimo.com",        "www.overture.com", "search.lycos.com",
                                                          "www.ncbi.nlm.nih.gov"};
/// The search bar lists the engines in this order.
constexpr std::array kBarOrder = {SearchEngine::Google,   SearchEngine::Vivisimo,  SearchEngine::Excite,
                                  SearchEngine::Yahoo,    SearchEngine::InfoSeek,  SearchEngine::Lycos,
                                  SearchEngine::Ncbi,     SearchEngine::PubMed,    SearchEngine::EuropePmc,
                                  SearchEngine::Arxiv,    SearchEngine::Crossref,  SearchEngine::OpenAlex,
                                  SearchEngine::Searxng};

std::optional<int> PositiveNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return {};
    return value;
}

bool IsBaseAddress(std::string_view text)
{
    const bool web = text.starts_with("http://") || text.starts_with("https://");
    return web && std::none_of(text.begin(), text.end(), [](char c) {
               return static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) == 0x7F;
           });
}

}  // namespace

std::optional<SearchEngine> EngineOfCode(int code)
{
    if (code < 1 || code > kEngineCount) return {};
    return static_cast<SearchEngine>(code);
}

std::string_view EngineName(SearchEngine engine)
{
    return kNames[static_cast<std::size_t>(engine) - 1];
}

std::optional<SearchEngine> EngineNamed(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (EqualsIgnoreCase(kNames[i], name)) return static_cast<SearchEngine>(i + 1);
    return {};
}

bool IsApiService(SearchEngine engine)
{
    return static_cast<int>(engine) >= static_cast<int>(SearchEngine::PubMed);
}

int BarIndexOf(SearchEngine engine)
{
    return static_cast<int>(std::find(kBarOrder.begin(), kBarOrder.end(), engine) - kBarOrder.begin());
}

std::optional<SearchEngine> EngineAtBarIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(kBarOrder.size())) return {};
    return kBarOrder[static_cast<std::size_t>(index)];
}

std::string EngineHost::Authority() const
{
    return port == 80 ? name : name + ":" + std::to_string(port);
}

std::optional<EngineHost> ParseEngineHost(std::string_view setting)
{
    const std::size_t colon = setting.find(':');
    const std::string_view name = setting.substr(0, colon);
    const bool isName = !name.empty() && name.size() <= 253 && std::all_of(name.begin(), name.end(), [](char c) {
        return IsAsciiLetterOrDigit(c) || c == '-' || c == '.';
    });
    if (!isName) return {};
    EngineHost host{std::string(name)};
    if (colon != std::string_view::npos) {
        const auto port = PositiveNumber(setting.substr(colon + 1));
        if (!port || *port > 65535) return {};
        host.port = *port;
    }
    return host;
}

std::string ServiceHost::BaseAddress() const
{
    return scheme + "://" + name + (port ? ":" + std::to_string(port) : "");
}

std::optional<ServiceHost> ParseServiceHost(std::string_view setting)
{
    ServiceHost host;
    for (const std::string_view scheme : {"http", "https"}) {
        const std::string prefix = std::string(scheme) + "://";
        if (EqualsIgnoreCase(setting.substr(0, prefix.size()), prefix)) {
            host.scheme = scheme;
            setting.remove_prefix(prefix.size());
        }
    }
    if (setting.ends_with('/')) setting.remove_suffix(1);
    const auto parsed = ParseEngineHost(setting);
    if (!parsed) return {};
    host.name = parsed->name;
    if (setting.find(':') != std::string_view::npos) host.port = parsed->port;
    return host;
}

std::string WebSearchSettings::NcbiBaseAddress() const
{
    return ncbiBaseAddress.empty() ? Host(SearchEngine::Ncbi).Endpoint() : ncbiBaseAddress;
}

WebSearchSettings DefaultWebSearchSettings()
{
    WebSearchSettings settings;
    for (std::size_t i = 0; i < kPublicHosts.size(); ++i) settings.hosts[i] = {std::string(kPublicHosts[i])};
    for (std::size_t i = 0; i < kServiceHosts.size(); ++i)
        settings.services[i] = {{"https", std::string(kServiceHosts[i])}, std::chrono::milliseconds(kServiceIntervals[i])};
    return settings;
}

WebSearchSettings ReadWebSearchSettings(const CProfile& profile)
{
    WebSearchSettings settings = DefaultWebSearchSettings();
    for (std::size_t i = 0; i < settings.hosts.size(); ++i) {
        const std::string key = std::string(kNames[i]) + "Host";
        if (const auto host = ParseEngineHost(profile.GetString(kSection, key))) settings.hosts[i] = *host;
    }
    if (const std::string base = profile.GetString(kSection, "NCBIBaseAddress"); IsBaseAddress(base))
        settings.ncbiBaseAddress = base;
    if (const auto seconds = PositiveNumber(profile.GetString(kSection, "ConnectTimeout")))
        settings.limits.connectTimeout = std::chrono::seconds(*seconds);
    if (const auto seconds = PositiveNumber(profile.GetString(kSection, "ReadTimeout")))
        settings.limits.readTimeout = std::chrono::seconds(*seconds);
    if (const auto bytes = PositiveNumber(profile.GetString(kSection, "MaxReplyBytes")))
        settings.limits.maxReplyBytes = static_cast<std::size_t>(*bytes);
    settings.contactEmail = profile.GetString(kSection, "ContactEmail");
    if (const std::string tool = profile.GetString(kSection, "PubMedTool"); !tool.empty()) settings.pubMedTool = tool;
    settings.pubMedApiKey = profile.GetString(kSection, "PubMedApiKey");
    if (!settings.pubMedApiKey.empty())
        settings.Service(SearchEngine::PubMed).requestInterval = std::chrono::milliseconds(kPubMedKeyInterval);
    for (std::size_t i = 0; i < kServiceKeys.size(); ++i) {
        const std::string key(kServiceKeys[i]);
        if (const auto host = ParseServiceHost(profile.GetString(kSection, key + "Host"))) settings.services[i].host = *host;
        if (const auto interval = PositiveNumber(profile.GetString(kSection, key + "RequestInterval")))
            settings.services[i].requestInterval = std::chrono::milliseconds(*interval);
    }
    if (const auto seconds = PositiveNumber(profile.GetString(kSection, "LongestRetryWait")))
        settings.longestRetryWait = std::chrono::seconds(*seconds);
    return settings;
}
