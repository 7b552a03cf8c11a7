#include "support/FixedDictionary.h"
#include "text/SentenceParser.h"

#include <gtest/gtest.h>

namespace {

using Fixed = CFixedDictionary;

/// Each word as "surface/Label", then "=base" when the base form differs and "?" when ambiguous.
std::string Tags(const IDictionary& dictionary, std::string_view sentence)
{
    std::string rendered;
    const CSentenceParser parser(dictionary, sentence, true);
    for (const CWordInf& word : parser.Words()) {
        if (!rendered.empty()) rendered += ' ';
        ((rendered += word.Surface()) += "/") += Label(word.Class());
        if (word.Base() != word.Surface()) (rendered += "=") += word.Base();
        if (word.Ambiguous()) rendered += "?";
    }
    return rendered;
}

const Fixed& Dictionary()
{
    static const Fixed dictionary{
        {"algorithm", Fixed::Readings("n")}, {"bill", Fixed::Readings("nv")},
        {"car", Fixed::Readings("n")},       {"compute", Fixed::Readings("v")},
        {"data", Fixed::Readings("n")},      {"fast", Fixed::Readings("a")},
        {"flow", Fixed::Readings("nv")},     {"late", Fixed::Readings("a")},
        {"light", Fixed::Readings("nva")},   {"mice", Fixed::Irregular("n", "mouse")},
        {"ran", Fixed::Irregular("v", "run")}, {"result", Fixed::Readings("nv")},
        {"room", Fixed::Readings("n")},      {"run", Fixed::Readings("v")},
        {"search", Fixed::Readings("n2v3")}, {"stop", Fixed::Readings("v")},
        {"stopped", Fixed::Readings("a")},   {"tall", Fixed::Readings("a")},
        {"use", Fixed::Readings("nv")},      {"was", Fixed::Irregular("v", "be")},
        {"water", Fixed::Readings("n")},
    };
    return dictionary;
}

TEST(TagWords, RulesOfTheFourPasses)
{
    const struct {
        std::string_view sentence;
        std::string_view tags;
    } cases[] = {
        // auxiliaries: "may" only in lower case; "Is"/"are" become "be"; "was" is left to the dictionary
        {"They may go .", "They/ProN. may/Verb go/Unknown ./PUNC."},
        {"May is warm .", "May/Unknown is/Verb=be warm/Unknown ./PUNC."},
        {"He was used by them .", "He/ProN. was/Verb=be used/Verb=use? by/Prep. them/ProN. ./PUNC."},
        // later closed-class tables win; words without letters are numbers
        {"that for since $ / 1-2 .", "that/Det.(N) for/Prep. since/Prep. $/Number //Number 1-2/Number ./PUNC."},
        // suffix rules: plural, -ed, doubled consonant -ing, no stem for "mak", -er and -est adjectives
        {"The algorithms computed results .",
         "The/Det.(N) algorithms/N(Plural)=algorithm computed/Verb=compute results/N(Plural)=result? ./PUNC."},
        {"running making taller latest blorfs .",
         "running/V-ing=run making/Unknown=mak taller/Adj=tall latest/Adj=late blorfs/Unknown=blorf ./PUNC."},
        // an ambiguous -ing form after a determiner and before a noun is an adjective
        {"The flowing water .", "The/Det.(N) flowing/Adj=flow? water/Noun ./PUNC."},
        // capitalised names in mixed-case text, never for the first word nor in all-capitals text
        {"We met NASA and Bill today .", "We/ProN. met/Unknown NASA/Noun and/Conj. Bill/Noun today/Unknown ./PUNC."},
        {"Bill paid .", "Bill/Noun? paid/Unknown=pai ./PUNC."},
        {"WE MET BILL .", "WE/ProN. MET/Unknown BILL/Noun? ./PUNC."},
        // hyphenated compounds: adjective before a noun or unknown word, noun at the end
        {"well-known e-mail data .", "well-known/Adj e-mail/Adj data/Noun ./PUNC."},
        {"send e-mail", "send/Unknown=sen e-mail/Noun"},
        // an adjective that is a verb's past form becomes the verb
        {"The stopped car .", "The/Det.(N) stopped/Verb=stop car/Noun ./PUNC."},
        // pass D: a verb between a determiner and a verb is a noun; a first noun before a determiner a verb
        {"The search is fast .", "The/Det.(N) search/Noun is/Verb=be fast/Adj ./PUNC."},
        {"Light the room .", "Light/Verb the/Det.(N) room/Noun ./PUNC."},
        // an irregular noun form is a plural
        {"The mice ran .", "The/Det.(N) mice/N(Plural)=mouse ran/Verb=run ./PUNC."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.sentence);
        EXPECT_EQ(Tags(Dictionary(), row.sentence), row.tags);
    }
}

TEST(TagWords, WithoutAnalysisWordsStayUntagged)
{
    const CSentenceParser parser(Dictionary(), "The data .", false);
    for (const CWordInf& word : parser.Words()) EXPECT_EQ(word.Class(), PartOfSpeech::Unknown);
    EXPECT_TRUE(parser.Phrases().phrases.empty());
}

}  // namespace
