#pragma once

#include "platform/HttpClient.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

class CProfile;

/// The engines of the web search, by the codes the document stores.
enum class SearchEngine : int {
    Google = 1,
    Yahoo = 2,
    Excite = 3,
    Vivisimo = 4,
    InfoSeek = 5,
    Lycos = 6,
    Ncbi = 7,
};

/// The engine of a code, or nothing for a code outside 1 to 7.
std::optional<SearchEngine> EngineOfCode(int code);
/// "Google", "Yahoo", "Excite", "Vivisimo", "InfoSeek", "Lycos", "NCBI".
std::string_view EngineName(SearchEngine engine);
/// The engine of a name, compared ignoring case.
std::optional<SearchEngine> EngineNamed(std::string_view name);

/// The engine's position in the search bar's engine list (Google, Vivisimo, Excite, Yahoo,
/// InfoSeek, Lycos, NCBI).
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

/// Where the engines are and how long they may take.
struct WebSearchSettings {
    std::array<EngineHost, 7> hosts;  ///< by engine code - 1
    /// The NCBI base address of the "Referer: " header; empty: "http://" and the NCBI host.
    std::string ncbiBaseAddress;
    NetworkLimits limits;

    const EngineHost& Host(SearchEngine engine) const { return hosts[static_cast<std::size_t>(engine) - 1]; }
    EngineHost& Host(SearchEngine engine) { return hosts[static_cast<std::size_t>(engine) - 1]; }
    std::string NcbiBaseAddress() const;
};

/// The engines' public hosts, 15 s to connect, 30 s to wait for more of a reply, 8 MB a reply.
WebSearchSettings DefaultWebSearchSettings();

/// The settings of the profile's "Web Search" section: "<Engine>Host" (such as "GoogleHost",
/// "NCBIHost"), "NCBIBaseAddress", "ConnectTimeout" and "ReadTimeout" in seconds and
/// "MaxReplyBytes". A value that does not read as its kind keeps the default.
WebSearchSettings ReadWebSearchSettings(const CProfile& profile);
