/*
 * Checks which lines of a fetched page are kept as its abstract, framed by a fixed head and tail,
 * and which addresses count as results.
 */
#include "web/ResultPages.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kAbstractHead =
    "<html>\n<head>\n<meta charset=\"utf-8\">\n<title>NCBI Abstract</title>\n</head>\n<body>\n";
constexpr std::string_view kAbstractTail = "\n</body>\n</html>";

TEST(ResultPages, AnAbstractRunsFromTheFirstDdLineToTheFirstClosingOneFromThere)
{
    // Whole lines are kept: in the first row copying starts at the line "Abstract" with its
    // opening tag and ends after the line "end", the x behind its closing tag included, so the
    // second opening tag is not reached.
    const struct {
        std::vector<std::string> lines;
        std::string abstract;
        const char* why;
    } cases[] = {
        {{"<p>before</dd>", "<dd>Abstract", "more", "end</dd> x", "<dd>again</dd>"},
         "<dd>Abstract\nmore\nend</dd> x\n",
         "a closing tag before the opening one does not count"},
        {{"head", "<dd>one line</dd>", "after"}, "<dd>one line</dd>\n", "both on one line"},
        {{"<dd>never closed", "rest"}, "<dd>never closed\nrest\n", "to the end without a closing tag"},
        {{"no", "abstract"}, "", "head and tail only"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(AbstractPage(row.lines), std::string(kAbstractHead) + row.abstract + std::string(kAbstractTail));
    }
}

TEST(ResultPages, OnlyWebAddressesAreResults)
{
    for (const std::string_view address : {"http://a.example/", "HTTPS://a.example/", "http://"})
        EXPECT_TRUE(IsWebAddress(address)) << address;
    for (const std::string_view address :
         {"/url?q=x", "ftp://a.example/", "javascript:alert(1)", "file:///etc/passwd", "www.a.example", "http:/a", ""})
        EXPECT_FALSE(IsWebAddress(address)) << address;
}

}  // namespace
