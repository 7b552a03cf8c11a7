#pragma once

// What the adapters send: the request addresses of the engines asked through the HTTP client, page
// by page, and the request texts of the engines asked over a plain connection.

#include "web/SearchEngines.h"

#include <string>
#include <string_view>

/// What a search asks for: the query text (BuildQuery), the number-of-results text as the user
/// wrote it, and its value, which is above 0.
struct SearchTerms {
    std::string query;
    std::string countText;
    int count = 0;
};

/// How many result pages a search of Google, Yahoo, Excite, InfoSeek or Lycos requests.
int PageCount(SearchEngine engine, int count);

/// The address of result page `page` (from 0) of a search of Google, Yahoo, Excite, InfoSeek or
/// Lycos at the engine's endpoint ("http://host").
std::string PageAddress(SearchEngine engine, std::string_view endpoint, const SearchTerms& terms, int page);

/// The Vivisimo request: a GET of the result tree with "Host: " and the authority; lines end in "\n".
std::string VivisimoRequest(std::string_view authority, std::string_view query);

/// The NCBI request: a POST of the PubMed search form, its "Referer: " starting with the base
/// address; lines end in "\n" and the Content-Length counts the body's own final "\n".
std::string NcbiRequest(std::string_view authority, std::string_view baseAddress, const SearchTerms& terms);
