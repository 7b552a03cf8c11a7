/*
 * Tests how the raw bytes of a document become UTF-8 text, or are rejected as not being text.
 * DecodeDocument gets byte strings in several encodings, and the markup kind decides whether a
 * charset declared in a meta element counts. The two checks it can be compared with, LooksBinary
 * and IsValidUtf8, are also called directly. DecodeCharacterReferences is a separate step that
 * works on HTML text and turns references into characters.
 */
#include "text/HtmlCharacterReferences.h"
#include "text/TextDecoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Builds the bytes by shifting, so the result does not depend on the byte order of the machine.
// The dash U+2013 becomes 20 13 in big-endian order and 13 20 in little-endian. Units are copied
// one by one without pairing, which lets a lone surrogate through for the case that needs one.
std::string Utf16(std::u16string_view text, bool bigEndian, bool mark)
{
    std::string bytes;
    if (mark) bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Without a declaration or a mark, bytes that are not valid UTF-8 are read as Windows-1252: C0 AF
// gives "À¯". In HTML a known declared charset beats even valid UTF-8, so C3 A9 under ISO-8859-1
// becomes "Ã©", while in plain text the same element is ignored.
TEST(TextDecoding, EveryEncodingBecomesUtf8)
{
    const std::optional<std::string> notText;
    // Byte strings with a NUL inside pass an explicit length, since a plain literal would end at
    // the first NUL; the length must follow any edit. Literals are split after some escapes, as in
    // "\xDF" "e", because a hex escape would otherwise swallow the next letter. In the cut-off
    // case, five bytes hold the mark, one whole unit and half of another, which becomes U+FFFD.
    const struct {
        const char* what;
        std::string bytes;
        DocumentMarkup markup;
        std::optional<std::string> text;
    } cases[] = {
        {"UTF-8 as it is", "naïve “Bayes” – 日本語", DocumentMarkup::PlainText, "naïve “Bayes” – 日本語"},
        {"UTF-8 byte order mark dropped", "\xEF\xBB\xBFGröße", DocumentMarkup::PlainText, "Größe"},
        {"UTF-16 LE with mark", Utf16(u"Größe – ok", false, true), DocumentMarkup::PlainText, "Größe – ok"},
        {"UTF-16 BE with mark", Utf16(u"Größe – ok", true, true), DocumentMarkup::PlainText, "Größe – ok"},
        {"UTF-16 LE without mark", Utf16(u"plain words here", false, false), DocumentMarkup::PlainText,
         "plain words here"},
        {"UTF-16 surrogate pair", Utf16(u"x\U0001F600y", false, true), DocumentMarkup::PlainText, "x\U0001F600y"},
        {"UTF-16 lone surrogate", Utf16(u"a\xD800" "b", false, true), DocumentMarkup::PlainText, "a\uFFFDb"},
        {"UTF-16 cut-off last unit", std::string("\xFF\xFE" "a\0b", 5), DocumentMarkup::PlainText, "a\uFFFD"},
        {"Windows-1252 curly quotes and dashes", "\x93na\xEFve\x94 \x96 caf\xE9 \x85", DocumentMarkup::PlainText,
         "“naïve” – café …"},
        {"Latin-1 accents", "Gr\xF6\xDF" "e", DocumentMarkup::PlainText, "Größe"},
        {"overlong form is not UTF-8", "a\xC0\xAF", DocumentMarkup::PlainText, "aÀ¯"},
        {"surrogate is not UTF-8", "\xED\xA0\x80", DocumentMarkup::PlainText, "í\u00A0\u20AC"},
        {"truncated sequence is not UTF-8", "ab\xE2\x80", DocumentMarkup::PlainText, "abâ\u20AC"},
        {"lone UTF-16 mark byte", "\xFF" "abc", DocumentMarkup::PlainText, "ÿabc"},
        {"a stray NUL stays text", std::string("one\0two three four", 18), DocumentMarkup::PlainText,
         std::string("one\0two three four", 18)},
        {"declared Latin-1 wins over valid UTF-8",
         "<meta charset=\"ISO-8859-1\"><body>\xC3\xA9</body>", DocumentMarkup::Html,
         "<meta charset=\"ISO-8859-1\"><body>Ã©</body>"},
        {"declared through http-equiv",
         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">\x93x\x94",
         DocumentMarkup::Html, "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">“x”"},
        {"declared KOI8-R", "<meta charset=koi8-r><p>\xF0\xD2\xC9\xD7\xC5\xD4", DocumentMarkup::Html,
         "<meta charset=koi8-r><p>Привет"},
        {"declared UTF-8 repairs bad bytes", "<meta charset=\"utf-8\">a\xFF" "b", DocumentMarkup::Html,
         "<meta charset=\"utf-8\">a\uFFFDb"},
        {"unknown declaration falls back to the guess", "<meta charset=\"no-such-set\">é", DocumentMarkup::Html,
         "<meta charset=\"no-such-set\">é"},
        {"a plain-text document's meta is only text", "<meta charset=\"ISO-8859-1\">é", DocumentMarkup::PlainText,
         "<meta charset=\"ISO-8859-1\">é"},
        {"PDF", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj", DocumentMarkup::PlainText, notText},
        {"office document (zip)", std::string("PK\x03\x04\x14\0\x06\0", 8) + "word/document.xml",
         DocumentMarkup::PlainText, notText},
        {"executable", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16), DocumentMarkup::PlainText,
         notText},
        {"control bytes no text has", std::string("ab\x01\x02\x03\x04\x05\x06\x07\x08", 10), DocumentMarkup::Html,
         notText},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(DecodeDocument(row.bytes, row.markup), row.text);
    }
}

TEST(TextDecoding, RandomBytesAreNotText)
{
    std::string bytes;
    // A fixed seed gives the same bytes on each run, so the result cannot vary by chance.
    std::uint32_t state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat quickly: the
        // lowest byte has a period of at most 256. The 32-bit unsigned state wraps by design.
        bytes += static_cast<char>(state >> 24);
    }
    EXPECT_TRUE(LooksBinary(bytes));
    EXPECT_EQ(DecodeDocument(bytes, DocumentMarkup::PlainText), std::nullopt);
}

TEST(TextDecoding, ValidUtf8IsToldFromEveryMalformedSequence)
{
    // The valid row sits on the limits of the sequence lengths, such as C2 80 for U+0080 and F4 8F
    // BF BF for U+10FFFF, and the invalid rows step just past them. In the row after a block,
    // seven letters put E2 in the eighth byte and its continuation in the ninth.
    const struct {
        std::string_view bytes;
        bool valid;
    } cases[] = {
        {"plain ASCII text, longer than one block of eight", true},
        {"\xC2\x80 \xDF\xBF \xE0\xA0\x80 \xEF\xBF\xBD \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF", true},
        {"\xC0\x80", false},          // overlong NUL
        {"\xC1\xBF", false},          // overlong
        {"\xE0\x9F\xBF", false},      // overlong three bytes
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF0\x8F\xBF\xBF", false},  // overlong four bytes
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\x80", false},              // a continuation byte alone
        {"abcdefg\xE2\x82", false},   // cut off at the end, after a block
        {"\xE2\x28\xA1", false},      // a continuation byte missing
    };
    for (const auto& row : cases) {
        // PrintToString escapes the malformed bytes, so a failure message stays readable.
        SCOPED_TRACE(testing::PrintToString(std::string(row.bytes)));
        EXPECT_EQ(IsValidUtf8(row.bytes), row.valid);
    }
}

TEST(HtmlCharacterReferences, NamedAndNumericReferencesBecomeCharacters)
{
    // Numbers from the Windows-1252 range are mapped through that code page, so 150 becomes an en
    // dash. Zero, surrogates and values past U+10FFFF become U+FFFD, whereas unknown names and
    // malformed references stay as they were written.
    const struct {
        std::string_view html;
        std::string_view text;
    } cases[] = {
        {"Tom &amp; Jerry", "Tom & Jerry"},
        {"caf&eacute; &Eacute;cole", "café École"},
        {"it&#8217;s &#x2019;x&#X201C;", "it’s ’x“"},
        {"a&nbsp;b", "a\u00A0b"},
        {"&lt;p&gt; &quot;q&quot; &apos;", "<p> \"q\" '"},
        {"&#150; from a Windows page", "– from a Windows page"},
        {"&#0; &#xD800; &#x110000;", "\uFFFD \uFFFD \uFFFD"},
        {"AT&T; &unknown; & alone; &#xZZ; &;", "AT&T; &unknown; & alone; &#xZZ; &;"},
        {"&amp;amp;", "&amp;"},  // decoded once
        {"no references", "no references"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.html);
        EXPECT_EQ(DecodeCharacterReferences(row.html), row.text);
    }
}

}  // namespace
