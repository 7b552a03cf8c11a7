#include "web/SearchEngines.h"

#include "platform/Profile.h"
#include "text/Characters.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view kSection = "Web Search";

/// By engine code - 1.
constexpr std::array<std::string_view, 7> kNames = {"Google",   "Yahoo", "Excite", "Vivisimo",
                                                    "InfoSeek", "Lycos", "NCBI"};
constexpr std::array<std::string_view, 7> kPublicHosts = {"www.google.com",      "search.yahoo.com", "msxml.excite.com",
                                                          "vivisimo.com",        "www.overture.com", "search.lycos.com",
                                                          "www.ncbi.nlm.nih.gov"};
/// The search bar lists the engines in this order.
constexpr std::array kBarOrder = {SearchEngine::Google, SearchEngine::Vivisimo, SearchEngine::Excite,
                                  SearchEngine::Yahoo,  SearchEngine::InfoSeek, SearchEngine::Lycos,
                                  SearchEngine::Ncbi};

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
    if (code < 1 || code > 7) return {};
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

std::string WebSearchSettings::NcbiBaseAddress() const
{
    return ncbiBaseAddress.empty() ? Host(SearchEngine::Ncbi).Endpoint() : ncbiBaseAddress;
}

WebSearchSettings DefaultWebSearchSettings()
{
    WebSearchSettings settings;
    for (std::size_t i = 0; i < kPublicHosts.size(); ++i) settings.hosts[i] = {std::string(kPublicHosts[i])};
    return settings;
}

WebSearchSettings ReadWebSearchSettings(const CProfile& profile)
{
    WebSearchSettings settings = DefaultWebSearchSettings();
    for (std::size_t i = 0; i < kNames.size(); ++i) {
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
    return settings;
}
