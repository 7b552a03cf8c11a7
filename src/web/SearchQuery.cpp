#include "web/SearchQuery.h"

#include "text/Characters.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

/// Blanks become "+", control characters "%XX".
std::string EncodeKeyword(std::string_view keyword)
{
    std::string encoded;
    for (char c : keyword) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ') {
            encoded += '+';
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            encoded += escape;
        } else {
            encoded += c;
        }
    }
    return encoded;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += separator;
        joined += parts[i];
    }
    return joined;
}

}  // namespace

std::optional<std::string> BuildQuery(SearchEngine engine, const std::vector<std::string>& keywords, bool matchAll)
{
    if (keywords.empty()) return {};
    const bool quotesPhrases = engine == SearchEngine::Yahoo || engine == SearchEngine::Vivisimo;
    std::vector<std::string> entries;
    for (const std::string& keyword : keywords) {
        const std::string_view trimmed = TrimSpaces(keyword);
        std::string entry = EncodeKeyword(trimmed);
        if (quotesPhrases && trimmed.find(' ') != std::string_view::npos) entry = "%22" + entry + "%22";
        entries.push_back(std::move(entry));
    }
    switch (engine) {
        case SearchEngine::Google:
            return "&q=" + Join(entries, matchAll ? "+%2B+" : "+OR+");
        case SearchEngine::Yahoo:
            return Join(entries, "+") + (matchAll ? "&o=a" : "&o=o");
        case SearchEngine::Excite:
        case SearchEngine::InfoSeek:
            return Join(entries, matchAll ? "+AND+" : "+OR+");
        case SearchEngine::Vivisimo:
        case SearchEngine::Lycos:
        case SearchEngine::Ncbi:
        // The API services build their own queries from the keywords (ApiServices.h).
        case SearchEngine::PubMed:
        case SearchEngine::EuropePmc:
        case SearchEngine::Arxiv:
        case SearchEngine::Crossref:
        case SearchEngine::OpenAlex:
        case SearchEngine::Searxng:
            return Join(entries, "+");
    }
    return {};
}

int ResultCountValue(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && IsWhiteSpace(text[at])) ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    long long value = 0;
    for (; at < text.size() && IsAsciiDigit(text[at]); ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > INT_MAX) return 0;
    }
    return static_cast<int>(negative ? -value : value);
}

std::string DocumentQueryText(const std::vector<std::string>& keywords, bool matchAll)
{
    return Join(keywords, matchAll ? " AND " : " OR ");
}

std::string BarQuery(std::string_view query, SearchEngine engine, bool matchAll)
{
    std::string text(query);
    std::replace(text.begin(), text.end(), ' ', '+');
    if (engine == SearchEngine::Google) return "&q=" + text;
    if (engine == SearchEngine::Yahoo) return text + (matchAll ? "&o=a" : "&o=o");
    return text;
}
