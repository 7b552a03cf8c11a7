/*
 * Pins how text is compared, classified, cut and lowered beyond ASCII. The first two tests tie
 * equality, matching form and hash together and then use them through the map; the others take
 * single characters, walks over UTF-8 bytes, and lowering with and without fixed offsets.
 */
#include "text/CaseInsensitiveMap.h"
#include "text/Characters.h"

#include <gtest/gtest.h>

namespace {

TEST(Characters, TextsEqualIgnoringCaseShareTheirMatchingFormAndHash)
{
    const struct {
        std::string_view a;
        std::string_view b;
        bool equal;
    } cases[] = {
        {"Data Mining", "data mining", true},
        {"Größe", "GRÖSSE", true},        // full case folding: ß is ss
        {"Größe", "größe", true},
        {"ÉCOLE", "école", true},
        {"ﬁle system", "file system", true},  // a ligature unfolded
        {"system’s view", "system's view", true},
        {"state–of–the–art", "state-of-the-art", true},
        {"“quoted”", "\"quoted\"", true},
        {"hy\u00ADphen", "hyphen", true},       // a soft hyphen folds to nothing
        {"cafe\u0301", "café", true},             // composed and decomposed accents
        {"ＡＢＣ", "abc", true},                 // fullwidth letters
        {"naïve", "naive", false},              // an accent is no case
        {"data", "date", false},
        {"data", "datas", false},
        {"Σ", "σ", true},
        {"日本", "日本語", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.a) + " / " + std::string(row.b));
        // Equality must hold in both directions and agree with comparing the matching forms.
        EXPECT_EQ(EqualsIgnoreCase(row.a, row.b), row.equal);
        EXPECT_EQ(EqualsIgnoreCase(row.b, row.a), row.equal);
        EXPECT_EQ(MatchingForm(row.a) == MatchingForm(row.b), row.equal);
        // Hashes are compared for equal texts only, since different texts may share a hash.
        if (row.equal) {
            EXPECT_EQ(HashIgnoringCase(row.a), HashIgnoringCase(row.b));
        }
    }
}

TEST(Characters, ACaseInsensitiveMapFindsEveryFormOfAKey)
{
    CCaseInsensitiveMap<int> map;
    map.TryEmplace("Größe", 1);
    map.TryEmplace("system's view", 2);
    EXPECT_EQ(map.TryEmplace("GRÖSSE", 3), 1) << "one key, the first value stays";
    // The assertion stops the test before a null result would be dereferenced.
    ASSERT_NE(map.Find("größe"), nullptr);
    EXPECT_EQ(*map.Find("größe"), 1);
    ASSERT_NE(map.Find("System’s View"), nullptr);
    EXPECT_EQ(*map.Find("System’s View"), 2);
    EXPECT_EQ(map.Find("grosse view"), nullptr);
    EXPECT_EQ(map.Size(), 2u);
}

TEST(Characters, ClassesAndCaseOfCharacters)
{
    EXPECT_TRUE(IsLetter(U'é'));
    EXPECT_TRUE(IsLetter(U'語'));
    EXPECT_TRUE(IsLetter(U'\u0301'));  // a combining accent belongs to its letter
    EXPECT_FALSE(IsLetter(U'’'));
    // U+FFFD is the code reported for broken bytes, so it must not pass as part of a word.
    EXPECT_FALSE(IsLetter(U'\uFFFD'));
    // An Arabic-Indic three is a decimal digit; a superscript two is not.
    EXPECT_TRUE(IsDigit(U'٣'));
    EXPECT_FALSE(IsDigit(U'²'));
    EXPECT_TRUE(IsUpper(U'Ö'));
    EXPECT_TRUE(IsLower(U'ß'));
    EXPECT_EQ(AsciiCounterpart(U'’'), U'\'');
    EXPECT_EQ(AsciiCounterpart(U'—'), U'-');
    // A character without an ASCII counterpart comes back unchanged.
    EXPECT_EQ(AsciiCounterpart(U'é'), U'é');
    EXPECT_TRUE(IsSpaceBeyondAscii(U'\u00A0'));
    EXPECT_FALSE(IsSpaceBeyondAscii(U'x'));
}

TEST(Characters, WalksAndCutsWholeCharacters)
{
    // Five letters, a blank and two ideographs make 8 characters, though they take 13 bytes.
    EXPECT_EQ(CharacterCount("naïve 日本"), 8u);
    EXPECT_EQ(WithoutLastCharacters("Größe", 2), "Grö");
    EXPECT_EQ(WithoutLastCharacters("ab", 5), "");
    // Counting from the end starts at 0: the o is 0 and the ñ before it is 1. Going past the start
    // gives an empty text.
    EXPECT_EQ(CharacterFromEnd("añño", 1), "ñ");
    EXPECT_EQ(CharacterFromEnd("a", 3), "");
    EXPECT_EQ(LastCharacter("x日").size, 3u);
    // These are the first two of the three bytes of 日.
    EXPECT_EQ(LastCharacter("x\xE6\x97").code, 0xFFFDu) << "a cut-off character";
    EXPECT_EQ(FirstCharacter("\x80x").size, 1u) << "a byte that is not UTF-8 is passed over alone";
}

TEST(Characters, LowerCaseKeepsCharactersAndOffsets)
{
    EXPECT_EQ(ToLowerCopy("GRÖSSE Straße ΣΑ"), "grösse straße σα");
    // The byte 0xFF never occurs in UTF-8 and must survive as it is.
    EXPECT_EQ(ToLowerCopy("bad \xFF byte"), "bad \xFF byte");
    // U+0130 lowers to a one-byte 'i': kept as it is where offsets must hold.
    const std::string text = "İSTANBUL Café";
    const std::string lower = ToLowerKeepingOffsets(text);
    // Equal sizes let a position found in the lowered text be used in the original.
    EXPECT_EQ(lower.size(), text.size());
    EXPECT_EQ(lower, "İstanbul café");
    EXPECT_EQ(MatchingFormWithoutMarks("Naïve CAFÉ"), "naive cafe");
}

}  // namespace
