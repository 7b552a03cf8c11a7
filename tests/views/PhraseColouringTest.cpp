#include <gtest/gtest.h>

#include <random>

#include "text/Characters.h"
#include "views/PhraseColouring.h"

namespace {

// Short forms of the tags, so that a row reads on one line.
const std::string R = "<font color=\"#FF0000\">";  // a keyphrase the thesaurus lacks
const std::string B = "<font color=\"#0000FF\">";  // a keyphrase the thesaurus knows
const std::string G = "<font color=\"#007832\">";  // a user phrase
const std::string E = "</font>";

struct ColouringCase {
    std::string text;
    PagePhrases phrases;
    std::string page;
    std::string_view why;
};

void ExpectPages(TextKind kind, const std::vector<ColouringCase>& cases)
{
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(ColourPhrases(row.text, kind, row.phrases), row.page);
    }
}

TEST(PhraseColouring, WrapsEveryOccurrenceInItsColour)
{
    ExpectPages(TextKind::PlainText,
                {
                    {"Text Mining",
                     {{"text mining"}, {"text mining"}, {}},
                     B + "Text Mining" + E,
                     "a known phrase is blue and the document's capitals stay"},
                    {"Text Mining",
                     {{"text mining", "mining"}, {"text mining"}, {}},
                     B + "Text " + R + "Mining" + E + E,
                     "a later phrase inside an earlier one nests"},
                    {"Text Mining",
                     {{"text mining", "mining", "text"}, {}, {}},
                     R + R + "Text" + E + " " + R + "Mining" + E + E,
                     "an opening tag goes behind the tags already there, a closing one in front of them"},
                    {"Text Mining",
                     {{"mining", "text mining"}, {}, {}},
                     "Text " + R + "Mining" + E,
                     "a phrase an earlier tag would cut is passed over"},
                    {"data",
                     {{"data"}, {}, {"Data"}},
                     R + G + "data" + E + E,
                     "a user phrase that is a keyphrase too is wrapped twice, green inside"},
                    {"data data",
                     {{"data", "DATA"}, {}, {}},
                     R + R + "data" + E + E + " " + R + R + "data" + E + E,
                     "a phrase listed twice is wrapped twice"},
                    {"datamining", {{"mining"}, {}, {}}, "data" + R + "mining" + E, "no word boundaries"},
                    {"aaaaa",
                     {{"aa"}, {}, {}},
                     R + "aa" + E + R + "aa" + E + "a",
                     "each search resumes at the end of the previous match"},
                    {"Text Mining", {{"", "z"}, {}, {""}}, "Text Mining", "an empty phrase colours nothing"},
                    {"", {{"a"}, {"a"}, {"a"}}, "", "an empty text"},
                });
}

TEST(PhraseColouring, NeverMatchesInsideTheTagsItInserts)
{
    // "font", "color" and the colour's digits all occur in the tag around "data": the page stays
    // well-formed because only the document's own text is searched.
    ExpectPages(TextKind::PlainText, {
                                         {"data font color",
                                          {{"data", "font", "font color", "color", "0000ff", "\">"}, {"data"}, {}},
                                          B + "data" + E + " " + R + "font" + E + " " + R + "color" + E,
                                          "\"font color\" would cut the tag around \"font\""},
                                         {"data",
                                          {{"data", "font color=\"#ff0000\">data"}, {}, {"</font>", "ata<"}},
                                          R + "data" + E,
                                          "a phrase spelling a tag"},
                                     });
}

TEST(PhraseColouring, HtmlColoursOnlyTheTextBetweenTheMarkup)
{
    ExpectPages(
        TextKind::Html,
        {
            {"<p class=\"color\">color</p>",
             {{"color"}, {}, {}},
             "<p class=\"color\">" + R + "color" + E + "</p>",
             "an attribute value is markup"},
            {"<a title='x>color'>color</a>",
             {{"color"}, {}, {}},
             "<a title='x>color'>" + R + "color" + E + "</a>",
             "a '>' in a quoted value does not end the tag"},
            {"AT&amp;T amp &#38; 38",
             {{"amp", "38"}, {}, {}},
             "AT&amp;T " + R + "amp" + E + " &#38; " + R + "38" + E,
             "entity references are markup"},
            {"AT&T", {{"at&t"}, {}, {}}, R + "AT&T" + E, "an ampersand that starts no reference is text"},
            {"<b>te</b>xt", {{"text"}, {}, {}}, "<b>te</b>xt", "a match must not span a tag"},
            {"<!-- text -->text<!-->text",
             {{"text"}, {}, {}},
             "<!-- text -->" + R + "text" + E + "<!-->" + R + "text" + E,
             "comments, the empty one too"},
            {"<script>var text = '<b>';</script>text",
             {{"text"}, {}, {}},
             "<script>var text = '<b>';</script>" + R + "text" + E,
             "script contents"},
            {"<SCRIPT type=x>text</scriptx>text</Script >text",
             {{"text"}, {}, {}},
             "<SCRIPT type=x>text</scriptx>text</Script >" + R + "text" + E,
             "only the element's own closing tag ends it, in any case"},
            {"<style>p.text {}</style><title>text</title><textarea>text</textarea>",
             {{"text"}, {}, {}},
             "<style>p.text {}</style><title>text</title><textarea>text</textarea>",
             "style, title and textarea contents"},
            {"<scripts>text</scripts>",
             {{"text"}, {}, {}},
             "<scripts>" + R + "text" + E + "</scripts>",
             "an element whose name merely begins like one"},
            {"a < text",
             {{"text", "<"}, {}, {}},
             "a " + R + "<" + E + " " + R + "text" + E,
             "a '<' that starts no tag is text"},
            {"<p>text <b", {{"text", "b"}, {}, {}}, "<p>" + R + "text" + E + " <b", "an unclosed tag runs to the end"},
            {"<p>data font color</p>",
             {{"data", "font", "font color", "color", "p"}, {}, {}},
             "<p>" + R + "data" + E + " " + R + "font" + E + " " + R + "color" + E + "</p>",
             "the inserted tags are not searched in HTML either"},
        });
}

TEST(PhraseColouring, PlainTextShowsMarkupAsText)
{
    ExpectPages(TextKind::PlainText,
                {
                    {"<script>alert(1)</script>", {}, "&lt;script&gt;alert(1)&lt;/script&gt;", "nothing runs"},
                    {"<b>Script</b>",
                     {{"script", "b>"}, {}, {}},
                     "&lt;" + R + "b&gt;" + E + R + "Script" + E + "&lt;/" + R + "b&gt;" + E,
                     "matching is on the raw text, escaping comes after"},
                    {"AT&T", {{"at&t"}, {}, {}}, R + "AT&amp;T" + E, "an ampersand"},
                    {"one\ntwo\n", {{"one\ntwo"}, {}, {}}, R + "one<br>\ntwo" + E + "<br>\n", "line feeds"},
                });
}

/// Colours the text by inserting the tags into it one match at a time: each phrase is searched
/// again just after the tag that closes its last match, and a match counts only where it is made
/// of the document's own bytes alone.
std::string InsertedOneByOne(const std::string& text, const PagePhrases& phrases)
{
    std::string page = text;
    std::vector<bool> ownByte(text.size(), true);
    const auto insert = [&](std::size_t at, const std::string& tag) {
        page.insert(at, tag);
        ownByte.insert(ownByte.begin() + static_cast<std::ptrdiff_t>(at), tag.size(), false);
    };
    const auto colour = [&](const std::string& phrase, std::string_view colour) {
        const std::string lower = ToLowerCopy(phrase);
        for (std::size_t from = 0; !lower.empty();) {
            std::size_t at = from;
            for (; at + lower.size() <= page.size(); ++at) {
                bool own = true;
                for (std::size_t i = at; i < at + lower.size(); ++i) own = own && ownByte[i];
                if (own && ToLowerCopy(page.substr(at, lower.size())) == lower) break;
            }
            if (at + lower.size() > page.size()) break;
            const std::string open = "<font color=\"" + std::string(colour) + "\">";
            insert(at, open);
            insert(at + open.size() + lower.size(), E);
            from = at + open.size() + lower.size() + E.size();
        }
    };
    for (const auto& phrase : phrases.keyphrases) {
        const bool known =
            std::find(phrases.known.begin(), phrases.known.end(), ToLowerCopy(phrase)) != phrases.known.end();
        colour(phrase, known ? kKnownPhraseColour : kNewPhraseColour);
    }
    for (const auto& phrase : phrases.userPhrases) colour(phrase, kUserPhraseColour);
    return page;
}

TEST(PhraseColouring, RecordedTagsGiveThePageOfInsertingThemOneByOne)
{
    // Few letters make phrases overlap, nest, touch and repeat in every way.
    std::mt19937 random(20240611);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const auto word = [&](int length) {
        std::string text;
        for (int i = 0; i < length; ++i) text += "aAb "[pick(0, 3)];
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string text = word(pick(0, 24));
        PagePhrases phrases;
        for (int i = pick(0, 5); i > 0; --i) phrases.keyphrases.push_back(word(pick(1, 4)));
        for (int i = pick(0, 2); i > 0; --i) phrases.userPhrases.push_back(word(pick(1, 4)));
        for (const auto& phrase : phrases.keyphrases)
            if (pick(0, 1)) phrases.known.push_back(ToLowerCopy(phrase));
        const std::string expected = InsertedOneByOne(text, phrases);
        ASSERT_EQ(ColourPhrases(text, TextKind::PlainText, phrases), expected) << "text [" << text << "]";
    }
}

TEST(PhraseColouring, RelevanceAsksForAnyKeyphraseIgnoringCase)
{
    const struct {
        std::string_view text;
        std::vector<std::string> keyphrases;
        bool relevant;
        std::string_view why;
    } cases[] = {
        {"anything", {}, true, "no keyphrase: every text"},
        {"", {}, true, "no keyphrase: even an empty one"},
        {"anything", {"<none>"}, true, "a lone phrase that starts with '<'"},
        {"anything", {"<none>", "data"}, false, "'<' counts only alone"},
        {"", {"data"}, false, "an empty text"},
        {"Big DATA here.", {"text", "data"}, true, "any phrase, ignoring case"},
        {"metadata", {"Data"}, true, "inside a word"},
        {"data mining", {"text mining"}, false, "no phrase"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(IsRelevant(row.text, row.keyphrases), row.relevant);
    }
}

}  // namespace
