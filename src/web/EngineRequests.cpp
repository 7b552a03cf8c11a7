/*
 * Builds the text sent to the engines without sending anything. PageCount says how many pages a
 * search needs, and PageAddress turns a page number from 0 into the offset the engine expects, so
 * the page sizes in the two must agree. The Vivisimo and NCBI functions write out whole HTTP
 * requests, headers included. Query texts go in as they are, so they must already be encoded for a
 * URL or form.
 */
#include "web/EngineRequests.h"

namespace {

constexpr std::string_view kOldBrowserAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0)\n";

}  // namespace

int PageCount(SearchEngine engine, int count)
{
    switch (engine) {
        case SearchEngine::Google:
            // Rounds up to pages of 100: 100 results need one page, 101 need two.
            return (count - 1) / 100 + 1;
        case SearchEngine::Yahoo:
            return (count - 1) / 20 + 1;
        case SearchEngine::InfoSeek:
            // Adds a page after the full ones even when the count divides evenly: 14 gives one
            // page, 15 gives two. Lycos below counts the same way with pages of 10.
            return count / 15 + 1;
        case SearchEngine::Lycos:
            return count / 10 + 1;
        default:
            return 1;
    }
}

std::string PageAddress(SearchEngine engine, std::string_view endpoint, const SearchTerms& terms, int page)
{
    std::string address(endpoint);
    const std::string& q = terms.query;
    switch (engine) {
        case SearchEngine::Google:
            // The query follows the number directly, so for Google the query text has to start
            // with its own "&" and parameter name.
            return address + "/search?hl=en&num=" + terms.countText + q +
                   "&lr=lang_en&as_ft=e&as_filetype=&as_qdr=all&as_occt=body&as_dt=i&as_sitesearch=&safe=images" +
                   "&start=" + std::to_string(page * 100) + "&sa=N";
        case SearchEngine::Yahoo:
            address += "/bin/query?p=" + q + "&h=w&n=" + terms.countText;
            // Yahoo counts results from 1, so page 1 starts at 21; the first page leaves the
            // parameter out.
            return page == 0 ? address : address + "&b=" + std::to_string(page * 20 + 1);
        case SearchEngine::Excite:
            return address + "/info.xcite/dog/webresults.htm?&qkw=" + q + "&qcat=web&qk=" + std::to_string(terms.count);
        case SearchEngine::InfoSeek:
            // InfoSeek counts from 0, so page 2 starts at 30.
            return address + "/d/search/p/go/?Keywords=" + q + "&view=1+" + std::to_string(page * 15) + "+0";
        case SearchEngine::Lycos:
            if (page == 0) return address + "/main/default.asp?lpv=1&loc=searchhp&query=" + q;
            // Lycos counts from 1, so page 1 starts at 11.
            return address + "/main/default.asp?lpv=1&query=" + q + "&first=" + std::to_string(page * 10 + 1) +
                   "&page=more";
        default:
            return address;
    }
}

std::string VivisimoRequest(std::string_view authority, std::string_view query)
{
    std::string request = "GET /search?query=";
    request += query;
    request += "&v%3asources=Fast%2cYahoo%2cMSN%2cLooksmart&v%3aframe=tree& HTTP/1.1\n";
    request += "Accept: */*\nAccept-Language: en-us\nAccept-Encoding: gzip, deflate\n";
    request += kOldBrowserAgent;
    request += "Host: " + std::string(authority) + "\nConnection: Keep-Alive\n\n";
    return request;
}

std::string NcbiRequest(std::string_view authority, std::string_view baseAddress, const SearchTerms& terms)
{
    std::string body = "db=PubMed&orig_db=PubMed&term=" + terms.query +
                       "&cmd=search&cmd_current=&dopt=DocSum&sort=&dispmax=####" +
                       "&CrntRpt=DocSum&showndispmax=####&page=0&dopt1=DocSum&sort1=&dispmax1=####&query_key=1\n";
    // The search goes on behind the inserted text, so the loop ends even if that text contained
    // the placeholder. A count of "20" gives dispmax=20.
    for (std::size_t at = body.find("####"); at != std::string::npos;
         at = body.find("####", at + terms.countText.size()))
        body.replace(at, 4, terms.countText);
    std::string request = "POST /entrez/query.fcgi?CMD=search&DB=PubMed HTTP/1.0\nAccept: *.*\n";
    request += "Referer: " + std::string(baseAddress) + "/entrez/query.fcgi?CMD=Display&DB=PubMed\n";
    request += "Accept-Language: en-us\nContent-Type: application/x-www-form-urlencoded\n";
    request += "Accept-Encoding: gzip, deflate\n";
    request += kOldBrowserAgent;
    request += "Host: " + std::string(authority) + "\nConnection: Keep-Alive\nPragma: no-cache\n";
    // The length is taken after the replacements, which change the size of the body; the body must
    // not be altered from here on.
    request += "Content-Length: " + std::to_string(body.size()) + "\n\n";
    return request + body;
}
