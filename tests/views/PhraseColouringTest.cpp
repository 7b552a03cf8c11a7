/*
 * Checks how a text and three lists of phrases become a page in which each found phrase stands in
 * a coloured font tag. Most tests are tables of a text, its phrase lists and the expected page;
 * ExpectPages runs them through ColourPhrases, and the expected strings are put together from the
 * short tag constants. ColouredTheSlowWay computes the same result for simple texts by trying each
 * phrase at each word, and a random test holds ColourPhrases to it. The last test asks
 * CPhraseColourer the related question of whether a text holds a keyphrase at all.
 */
#include <gtest/gtest.h>

#include <random>

#include "text/Characters.h"
#include "views/PhraseColouring.h"

namespace {

// Short forms of the tags, so that a row reads on one line.
const std::string R = "<font color=\"#FF0000\">";  // a keyphrase the thesaurus lacks
// The tags spell out their colour digits instead of using kKnownPhraseColour and its kin, so the
// tables pin the digits themselves.
const std::string B = "<font color=\"#0000FF\">";  // a keyphrase the thesaurus knows
const std::string G = "<font color=\"#007832\">";  // a user phrase
const std::string E = "</font>";

// One row of a table: the input, then the exact page expected for it. The reason comes last and is
// shown when the row fails.
struct ColouringCase {
    std::string text;
    // The three inner lists of a row are, in this order, the keyphrases, those of them the
    // thesaurus knows, and the user phrases. The known ones are written in lower case, so "Text
    // Mining" on a page is blue when "text mining" stands in both the first and the second list.
    PagePhrases phrases;
    std::string page;
    // A view is enough because the rows pass string literals, which outlive the table.
    std::string_view why;
};

// Runs the rows of a table under one text kind. A failed row does not stop the ones after it,
// because the check is an EXPECT and not an ASSERT.
void ExpectPages(TextKind kind, const std::vector<ColouringCase>& cases)
{
    for (const auto& row : cases) {
        // Without the trace a failure would show two long pages and not which row they belong to.
        SCOPED_TRACE(row.why);
        EXPECT_EQ(ColourPhrases(row.text, kind, row.phrases), row.page);
    }
}

// Upper and lower case do not matter for finding a phrase, but the page keeps the text's own
// letters. "data" and "DATA" count as one phrase, so the word gets one pair of tags and not a
// nested second pair. An empty phrase would match at each position if it were not left out.
TEST(PhraseColouring, WrapsEveryOccurrenceInItsColour)
{
    ExpectPages(
        TextKind::PlainText,
        {
            {"Text Mining",
             {{"text mining"}, {"text mining"}, {}},
             B + "Text Mining" + E,
             "a known phrase is blue and the document's capitals stay"},
            {"data data",
             {{"data", "DATA"}, {}, {}},
             R + "data" + E + " " + R + "data" + E,
             "a phrase listed twice is wrapped once"},
            {"aa aa,aa", {{"aa"}, {}, {}}, R + "aa" + E + " " + R + "aa" + E + "," + R + "aa" + E, "every occurrence"},
            {"Text Mining", {{"", "z"}, {}, {""}}, "Text Mining", "an empty phrase colours nothing"},
            {"", {{"a"}, {"a"}, {"a"}}, "", "an empty text"},
        });
}

// In the first row "font color" covers ten characters and so beats "font" and "color", while
// "0000ff" and "\">" do not occur in the text at all. In the second row "ata<" would be found only
// in a page that already reads "data</font>", so the row fails if a later phrase is searched in
// the output of an earlier one.
TEST(PhraseColouring, NeverMatchesInsideTheTagsItInserts)
{
    // "font", "color" and the colour's digits all occur in the tag around "data": the page stays
    // well-formed because only the document's own text is searched.
    ExpectPages(TextKind::PlainText, {
                                         {"data font color",
                                          {{"data", "font", "font color", "color", "0000ff", "\">"}, {"data"}, {}},
                                          B + "data" + E + " " + R + "font color" + E,
                                          "\"font color\" would cut the tag around \"font\""},
                                         {"data",
                                          {{"data", "font color=\"#ff0000\">data"}, {}, {"</font>", "ata<"}},
                                          R + "data" + E,
                                          "a phrase spelling a tag"},
                                     });
}

// Markup is copied as it stands and splits the text into stretches that are searched one by one,
// so no match can reach over a tag. Text in HTML is not escaped again: "AT&T" comes out with its
// bare ampersand here, whereas the same text as plain text becomes "AT&amp;T". What lies within
// script, style, title and textarea is passed over as well, and a "<script" counts only if the
// name ends there, which is why "<scripts>" is an ordinary element.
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
            {"grid<br>computing grid\n  computing",
             {{"grid computing"}, {}, {}},
             "grid<br>computing " + R + "grid\n  computing" + E,
             "white space between words is matched, a tag is not"},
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
             "<p>" + R + "data" + E + " " + R + "font color" + E + "</p>",
             "the inserted tags are not searched in HTML either"},
        });
}

// Inflection works in one direction: an ending may be added to the phrase's word, and the word in
// the text must then match whole. So "page" finds "pages", but "pages" does not find "page".
// "metadata" and "datasets" stay plain for the phrase "data", since the one has letters before it
// and the other goes on with something that is no ending.
TEST(PhraseColouring, ColoursWholeWordsAndTheirInflectedForms)
{
    // Keyphrases carry base forms; the document has the words as written.
    ExpectPages(
        TextKind::PlainText,
        {
            {"Web pages, a web page.",
             {{"web page"}, {}, {}},
             R + "Web pages" + E + ", a " + R + "web page" + E + ".",
             "a plural is coloured whole, not up to its base form"},
            {"adaptive filtering, Posting lists",
             {{"adaptive filter", "posting list"}, {}, {}},
             R + "adaptive filtering" + E + ", " + R + "Posting lists" + E,
             "the inflected last word of a phrase"},
            {"running shoes", {{"run shoe"}, {}, {}}, R + "running shoes" + E, "every word may be inflected"},
            {"queries computing mapped classes used",
             {{"query", "compute", "map", "class", "use"}, {}, {}},
             R + "queries" + E + " " + R + "computing" + E + " " + R + "mapped" + E + " " + R + "classes" + E + " " +
                 R + "used" + E,
             "y to ies, e dropped, the last consonant doubled, es, d"},
            {"metadata datasets data3 3data data",
             {{"data"}, {}, {}},
             "metadata datasets data3 3data " + R + "data" + E,
             "a match never starts or ends inside a word, digits included"},
            {"Datamining", {{"mining"}, {}, {}}, "Datamining", "never at the end of a word"},
            {"a page of pages",
             {{"pages"}, {}, {}},
             "a page of " + R + "pages" + E,
             "a phrase's word is never shortened to match"},
            {"the user's query", {{"user"}, {}, {}}, "the " + R + "user" + E + "'s query", "an apostrophe ends a word"},
            {"e-mail email", {{"e-mail"}, {}, {}}, R + "e-mail" + E + " email", "punctuation inside a phrase"},
        });
}

// In UTF-8 these letters take more than one byte, so a word test that knows ASCII letters only
// would see a word end in the middle of "Größe" and colour "ße". Case is folded for them too, as
// "ÉTÉ" shows, and the no-break space counts as white space between two words.
TEST(PhraseColouring, WordsBeyondAsciiAreWholeWordsToo)
{
    ExpectPages(TextKind::PlainText,
                {
                    {"Die Größe der Schrittgröße",
                     {{"größe"}, {}, {}},
                     "Die " + R + "Größe" + E + " der Schrittgröße",
                     "letters beyond ASCII in the phrase and in the word before it"},
                    {"Größe", {{"ße"}, {}, {}}, "Größe", "never after a letter beyond ASCII"},
                    {"Größen", {{"grö"}, {}, {}}, "Größen", "never before a letter beyond ASCII"},
                    {"A naïve Bayes classifier; naïveté",
                     {{"naïve bayes", "naïve"}, {"naïve bayes"}, {}},
                     "A " + B + "naïve Bayes" + E + " classifier; naïveté",
                     "a known phrase with a letter beyond ASCII"},
                    {"L'ÉTÉ", {{"été"}, {}, {}}, "L'" + R + "ÉTÉ" + E, "capitals beyond ASCII"},
                    {"CAFÉS, a café",
                     {{"café"}, {}, {}},
                     R + "CAFÉS" + E + ", a " + R + "café" + E,
                     "the plural of a word that ends in a letter beyond ASCII"},
                    {"naïve\u00A0Bayes", {{"naïve bayes"}, {}, {}}, R + "naïve\u00A0Bayes" + E, "a no-break space"},
                });
}

// A blank in a phrase stands for one or more white space characters of the text, and for nothing
// else: neither a hyphen nor no gap at all will do. The phrase's own white space is reduced the
// same way, so " grid \n computing  " means "grid computing". The tag encloses the text's white
// space unchanged, apart from the "<br>" that plain text gets before each line feed.
TEST(PhraseColouring, MatchesAcrossLineEndsAndRunsOfWhiteSpace)
{
    ExpectPages(TextKind::PlainText,
                {
                    {"on grid\ncomputing.",
                     {{"grid computing"}, {}, {}},
                     "on " + R + "grid<br>\ncomputing" + E + ".",
                     "a line end between the words"},
                    {"grid   computing, grid \t\n computing",
                     {{"grid computing"}, {}, {}},
                     R + "grid   computing" + E + ", " + R + "grid \t<br>\n computing" + E,
                     "runs of white space"},
                    {"grid computing",
                     {{" grid \n computing  "}, {}, {}},
                     R + "grid computing" + E,
                     "a phrase's own white space"},
                    {"gridcomputing grid-computing",
                     {{"grid computing"}, {}, {}},
                     "gridcomputing grid-computing",
                     "a blank of the phrase needs white space"},
                    {"a\nb", {{"a b"}, {}, {}}, R + "a<br>\nb" + E, "a blank right after a one-letter word"},
                });
}

// Where occurrences overlap, the one covering more of the text wins. "mining tools" has 12
// characters and "text mining" 11, so the first keeps the shared word. With equal cover, the
// phrase that is itself longer wins: "web page" and "web pages" both cover the nine characters of
// "web pages", and the second one sets the colour. After that the one further left wins, as with
// "abc def" and "def ghi". A user phrase with the same words as a keyphrase turns it green.
TEST(PhraseColouring, TheLongestOccurrenceWinsInItsOwnColour)
{
    ExpectPages(TextKind::PlainText,
                {
                    {"user feedback",
                     {{"user", "user feedback"}, {"user feedback"}, {}},
                     B + "user feedback" + E,
                     "a shorter new phrase listed first does not hide a longer known one"},
                    {"query terms",
                     {{"query", "term", "query term"}, {"term"}, {}},
                     R + "query terms" + E,
                     "the longer phrase, inflected, over two shorter ones"},
                    {"query terms",
                     {{"query", "term"}, {"term"}, {}},
                     R + "query" + E + " " + B + "terms" + E,
                     "no longer phrase: each word in its own colour, whole"},
                    {"Text Mining",
                     {{"mining", "text", "text mining"}, {}, {}},
                     R + "Text Mining" + E,
                     "whatever the list order"},
                    {"text mining tools",
                     {{"text mining", "mining tools"}, {}, {}},
                     "text " + R + "mining tools" + E,
                     "overlapping phrases: the longer one"},
                    {"abc def ghi",
                     {{"def ghi", "abc def"}, {}, {}},
                     R + "abc def" + E + " ghi",
                     "equally long: the one further left"},
                    {"web pages",
                     {{"web page", "web pages"}, {"web pages"}, {}},
                     B + "web pages" + E,
                     "the same words: the phrase written as they are"},
                    {"data", {{"data"}, {}, {"Data"}}, G + "data" + E, "a user phrase that is a keyphrase too"},
                    {"data mining",
                     {{"data mining"}, {}, {"data"}},
                     R + "data mining" + E,
                     "a user phrase inside a longer keyphrase"},
                    {"big data mining",
                     {{"data mining"}, {}, {"big data mining"}},
                     G + "big data mining" + E,
                     "a longer user phrase"},
                });
}

// The order of searching and escaping shows in the second row: "b>" is found in "<b>" only while
// the text is raw, because after escaping it would read "b&gt;". Each piece is escaped when it is
// written, inside the tags and outside them.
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

/// Colours a text made of words and white space only, the slow and plain way: the text and each
/// phrase as words and gaps, an occurrence wherever a phrase's words follow each other in the
/// text; then the longest occurrences first, each one kept where it overlaps none kept before.
std::string ColouredTheSlowWay(const std::string& text, const PagePhrases& phrases)
{
    // A run of white space or of other characters, as the half-open byte range from start up to
    // end.
    struct Token {
        std::size_t start, end;
        bool word;
    };
    // Cuts where white space begins or ends, so words and gaps alternate: "a  b" gives the word 0
    // to 1, the gap 1 to 3 and the word 3 to 4. The matching below relies on this when it steps by
    // two tokens. Just the blank and the line feed count as white space, and punctuation would
    // stick to its word, so this serves only texts of words and gaps.
    const auto tokens = [](const std::string& s) {
        std::vector<Token> found;
        for (std::size_t at = 0; at < s.size();) {
            const bool word = s[at] != ' ' && s[at] != '\n';
            // The character at the start is of its own kind, so the end moves on by at least one
            // and the outer loop cannot stall.
            std::size_t end = at;
            while (end < s.size() && (s[end] != ' ' && s[end] != '\n') == word) ++end;
            found.push_back({at, end, word});
            at = end;
        }
        return found;
    };
    const std::vector<Token> textTokens = tokens(text);
    // The lower-case words are what identifies a phrase; its spelling and its gaps are forgotten.
    struct Phrase {
        std::vector<std::string> words;
        std::size_t length;  // of its words joined by single blanks
        std::string_view colour;
    };
    std::vector<Phrase> distinct;
    // Enters a phrase unless one with the same words is there already. The first keyphrase to come
    // sets the colour, and only a user phrase changes it afterwards.
    const auto add = [&](const std::string& phrase, std::string_view colour) {
        Phrase p{{}, 0, colour};
        for (const Token& token : tokens(phrase))
            if (token.word) p.words.push_back(ToLowerCopy(phrase.substr(token.start, token.end - token.start)));
        // A phrase of white space alone must go. With no words to compare, the search below would
        // accept it at each token, and reading the token two places back would start before the
        // list.
        if (p.words.empty()) return;
        // Counts a blank after each word, the last one too, so "a b" gives 4. The extra one is the
        // same for every phrase and does not affect the comparison of two lengths.
        for (const auto& word : p.words) p.length += word.size() + 1;
        for (Phrase& seen : distinct)
            if (seen.words == p.words) {
                if (colour == kUserPhraseColour) seen.colour = colour;
                return;
            }
        distinct.push_back(p);
    };
    for (const auto& phrase : phrases.keyphrases) {
        // The phrase is put into lower case for this lookup but keeps its white space, so "A b" is
        // known through "a b" while "a  b" is not.
        const bool known =
            std::find(phrases.known.begin(), phrases.known.end(), ToLowerCopy(phrase)) != phrases.known.end();
        add(phrase, known ? kKnownPhraseColour : kNewPhraseColour);
    }
    for (const auto& phrase : phrases.userPhrases) add(phrase, kUserPhraseColour);

    // An occurrence: its byte range in the text, the length of its phrase for breaking ties, and
    // the phrase's index in the list of distinct phrases.
    struct Found {
        std::size_t start, end, length, phrase;
    };
    std::vector<Found> found;
    for (std::size_t p = 0; p < distinct.size(); ++p)
        for (std::size_t k = 0; k < textTokens.size(); ++k) {
            // Steps from word to word over the gaps between them. A start on a gap fails at the
            // first comparison, and the bound is tested before the token is read.
            std::size_t t = k;
            bool all = true;
            for (std::size_t w = 0; w < distinct[p].words.size() && all; ++w, t += 2)
                all = t < textTokens.size() && textTokens[t].word &&
                      ToLowerCopy(text.substr(textTokens[t].start, textTokens[t].end - textTokens[t].start)) ==
                          distinct[p].words[w];
            // The step runs once more after the last word, so that word is two tokens back. For "a
            // b" found at token 0, t goes 0, 2, 4 and the end is that of token 2, which is 3.
            if (all) found.push_back({textTokens[k].start, textTokens[t - 2].end, distinct[p].length, p});
        }
    // The cover in the text counts first, then the phrase's length, then the position. In "a   b a
    // b" the phrases "a b" and "b a b" both cover five characters and share the first "b"; their
    // lengths are 4 and 6, so "b a b" comes first although it starts later.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.end - a.start != b.end - b.start) return a.end - a.start > b.end - b.start;
        if (a.length != b.length) return a.length > b.length;
        return a.start < b.start;
    });
    std::vector<Found> kept;
    // Two half-open ranges share a character exactly when each starts before the other ends.
    // Because the best ones come first, whatever is kept already outranks the one being tested.
    for (const Found& f : found)
        if (std::none_of(kept.begin(), kept.end(), [&](const Found& k) { return f.start < k.end && k.start < f.end; }))
            kept.push_back(f);
    // Back to text order, since the page is written from left to right. Out of order, the
    // subtraction of the written position below would wrap around.
    std::sort(kept.begin(), kept.end(), [](const Found& a, const Found& b) { return a.start < b.start; });
    std::string page;
    std::size_t written = 0;
    for (const Found& f : kept) {
        // Escaping and line ends come from the shared helper, so this comparison says nothing
        // about them; the tables with literal pages do.
        AppendPageText(page, text.substr(written, f.start - written));
        page += "<font color=\"" + std::string(distinct[f.phrase].colour) + "\">";
        AppendPageText(page, text.substr(f.start, f.end - f.start));
        page += E;
        written = f.end;
    }
    // The rest after the last occurrence, or the whole text if there is none.
    AppendPageText(page, text.substr(written));
    return page;
}

TEST(PhraseColouring, ColoursAsTheSlowWayDoes)
{
    // Few letters make phrases overlap, nest, touch and repeat in every way; "a" and "b" take no
    // inflection, so words match exactly.
    std::mt19937 random(20240611);
    // Both bounds are included.
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const auto words = [&](int length) {
        std::string text;
        // Indexes 0 to 4 are the five characters; 5 would pick the literal's terminating zero.
        for (int i = 0; i < length; ++i) text += "aAb \n"[pick(0, 4)];
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string text = words(pick(0, 24));
        PagePhrases phrases;
        // The number is drawn once, before the first round of the loop; zero leaves the list
        // empty. A drawn phrase may be nothing but white space or repeat an earlier one, so those
        // cases are compared too.
        for (int i = pick(0, 5); i > 0; --i) phrases.keyphrases.push_back(words(pick(1, 6)));
        for (int i = pick(0, 2); i > 0; --i) phrases.userPhrases.push_back(words(pick(1, 6)));
        // About half of the keyphrases become known, put into lower case as the lookup expects.
        for (const auto& phrase : phrases.keyphrases)
            if (pick(0, 1)) phrases.known.push_back(ToLowerCopy(phrase));
        const std::string expected = ColouredTheSlowWay(text, phrases);
        // Stops at the first difference instead of reporting up to 3000 of them, and prints the
        // text in brackets so that blanks at its ends can be seen.
        ASSERT_EQ(ColourPhrases(text, TextKind::PlainText, phrases), expected) << "text [" << text << "]";
    }
}

// Finding a keyphrase follows the same rules as colouring one: whole words, inflected forms and
// white space across line ends. With no keyphrase, or with a single one that begins with "<", the
// answer is yes for any text, even an empty one.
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
        {"metadata", {"Data"}, false, "never inside a word"},
        {"On grid\ncomputing.", {"grid computing"}, true, "across a line end"},
        {"Web pages.", {"web page"}, true, "an inflected form"},
        {"Group", {"<"}, true, "a lone phrase that starts with '<', whatever the text"},
        {"data mining", {"text mining"}, false, "no phrase"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.why);
        // The known and the user phrases stay empty here, so the answer rests on the keyphrases
        // alone.
        EXPECT_EQ(CPhraseColourer({row.keyphrases, {}, {}}).HoldsKeyphrase(row.text), row.relevant);
    }
    EXPECT_FALSE(CPhraseColourer({{"data"}, {}, {"mining"}}).HoldsKeyphrase("text mining"))
        << "a user phrase alone makes no text relevant";
}

}  // namespace
