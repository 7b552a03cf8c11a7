/*
 * Checks how an address opened in the page view is sorted into a generated page, a document list
 * or a document. Shown turns each step into one line, which for a document is the log text, so a
 * single string comparison covers the kind, the decoded path and the document's id.
 */
#include <gtest/gtest.h>

#include "views/Navigation.h"

namespace {

/// A step on one line: the kind, then the address and, for a document, the log text.
std::string Shown(const NavigationStep& step)
{
    switch (step.kind) {
        case NavigationStep::Kind::GeneratedPage:
            return "generated " + step.address;
        case NavigationStep::Kind::DocumentList:
            return "list " + step.address;
        case NavigationStep::Kind::Document:
            return "document " + ClickUrlLogText(step);
    }
    // Reached only if the kind matches no case above; no row expects "?", so the comparison would
    // then fail.
    return "?";
}

TEST(Navigation, AddressesAreClassifiedByWhatTheyName)
{
    // The expected ids are positions in this list counted from 1, so b.html is 2, and -1 stands
    // for an address that is not in it. The capitals in the third path test the comparison that
    // ignores case.
    const std::vector<std::string> selected = {"/home/u/a.txt", "/home/u/b.html", "/home/u/My Docs/C.txt"};
    const struct {
        std::string_view address;
        std::string shown;
        std::string_view why;
    } cases[] = {
        {"file:///opt/tolvane%20app/temp/temp3.html", "generated /opt/tolvane app/temp/temp3.html",
         "a page the program made: nothing to do"},
        {"/opt/tolvane app/temp/doclist0.html", "list /opt/tolvane app/temp/doclist0.html", "a document list"},
        {"file:///opt/tolvane%20app/temp/Htemp.html", "document Click Url, (id: -1) /opt/tolvane app/temp/Htemp.html",
         "only the numbered pages are generated ones"},
        {"file:///home/u/my%20docs/c.txt", "document Click Url, (id: 3) /home/u/my docs/c.txt",
         "escapes decoded, compared ignoring case"},
        {"file://localhost/home/u/a.txt#top", "document Click Url, (id: 1) /home/u/a.txt",
         "the host and the fragment are not part of the path"},
        {"/home/u/b.html", "document Click Url, (id: 2) /home/u/b.html", "a plain path"},
        {"file:///home/u/100%.txt%2", "document Click Url, (id: -1) /home/u/100%.txt%2", "a stray '%' stays"},
        {"http://example.com/a%20b", "document Click Url, (id: -1) http://example.com/a%20b",
         "other schemes stay as they are"},
        {"about:blank", "generated about:blank", "the blank page and the start page are the program's own"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(Shown(ClassifyNavigation(row.address, "/opt/tolvane app", selected)), row.shown);
    }
}

}  // namespace
