#include "support/FixedDictionary.h"
#include "text/PatternPhrases.h"
#include "text/SentenceParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// Words from "surface/class" or "surface/class=base" tokens, e.g. "algorithms/5=algorithm"; they
/// view `tagged`.
std::vector<CWordInf> TaggedWords(std::string_view tagged)
{
    std::vector<CWordInf> words;
    while (!tagged.empty()) {
        const std::string_view token = tagged.substr(0, tagged.find(' '));
        tagged.remove_prefix(std::min(tagged.size(), token.size() + 1));
        if (token.empty()) continue;
        const auto slash = token.rfind('/');
        const auto equals = token.find('=', slash);
        CWordInf word(token.substr(0, slash));
        word.SetClass(static_cast<PartOfSpeech>(std::stoi(std::string(token.substr(slash + 1, equals - slash - 1)))));
        if (equals != std::string_view::npos) word.SetBase(token.substr(equals + 1));
        words.push_back(word);
    }
    return words;
}

/// The phrases found, each as "[text|bases|tags]".
std::string Chunked(const IDictionary& dictionary, std::string_view tagged)
{
    PhraseCandidates found;
    CPhraseChunker(dictionary).Chunk(TaggedWords(tagged), found);
    std::string rendered;
    for (std::size_t i = 0; i < found.phrases.size(); ++i)
        ((((((rendered += "[") += found.phrases[i]) += "|") += found.bases[i]) += "|") += found.tags[i]) += "]";
    return rendered;
}

TEST(ChunkPhrases, PhrasesStartAtDeterminersAdjectivesAndNouns)
{
    const CFixedDictionary dictionary{{"mice", CFixedDictionary::Irregular("n", "mouse")}};
    const struct {
        std::string_view words;
        std::string_view phrases;
    } cases[] = {
        // a plural keeps its written form only when a noun follows it; the verb ends the phrase
        {"The/9 fast/3 algorithms/5=algorithm improve/2 search/1 results/5=result ./8",
         "[fast algorithm|fast algorithm|Adj N(Plural)][search result|search result|Noun N(Plural)]"},
        {"data/1 mining/1 systems/5=system ./8", "[data mining system|data mining system|Noun Noun N(Plural)]"},
        {"systems/5=system analysis/1 ./8", "[systems analysis|system analysis|N(Plural) Noun]"},
        // a determiner phrase passes over the -ing word to the first noun
        {"an/9 interesting/6 result/1 ./8", "[result|result|Noun]"},
        {"an/9 old/3 data/1 set/1 ./8", "[old data set|old data set|Adj Noun Noun]"},
        {"an/9 old/3 ./8", ""},                                  // no noun: nothing is emitted
        {"every/9 ./8 ./8", ""},                                 // no head at all ends the sentence
        // an adjective right before the last word ends the sentence's chunking
        {"big/3 ./8", ""},
        {"big/3 ./8 data/1 ./8", "[data|data|Noun]"},
        {"big/3 data/1", ""},
        {"Big/3 data/1 analysis/1", "[Big data|Big data|Adj Noun]"},  // the last word is not examined
        {"old/3 and/10 red/3 houses/5=house ./8", "[red house|red house|Adj N(Plural)]"},
        {"old/3 and/10 data/1", "[data|data|Noun]"},             // a stopped phrase leaves the last word a start
        {"new/3 houses/5=house ./8", "[houses|house|N(Plural)]"},  // "new" is a stop word
        // a noun run is ended, not consumed, by a word of another class
        {"market/1 grows/2 ./8", "[market|market|Noun]"},
        {"market/1 data/1 market/1 ./8", "[market data market|market data market|Noun Noun Noun]"},
        {"one/1 ./8", ""},                                       // a stop-word base starts nothing
        {"that's/1=thats ./8", ""},                             // a whole phrase that is a stop word
        // irregular nouns keep their written form as modifiers and heads
        {"the/9 small/3 mice/5=mouse ./8", "[small mice|small mouse|Adj N(Plural)]"},
        {"", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.words);
        EXPECT_EQ(Chunked(dictionary, row.words), row.phrases);
    }
}

TEST(ChunkPhrases, ParserRunsTaggerThenChunker)
{
    const CFixedDictionary dictionary{{"data", CFixedDictionary::Readings("n")},
                                      {"mining", CFixedDictionary::Readings("n")},
                                      {"system", CFixedDictionary::Readings("n")},
                                      {"useful", CFixedDictionary::Readings("a")}};
    std::vector<std::string> terms;
    CSentenceParser(dictionary, "Data mining systems are useful.", true).CollectPhrases(terms);
    EXPECT_EQ(terms, std::vector<std::string>{"Data mining system"});
}

/// The sequences the keyphrase patterns find, each as "[text]".
std::string Patterned(std::string_view tagged)
{
    PhraseCandidates found;
    CPatternPhrases().Collect(TaggedWords(tagged), found);
    std::string rendered;
    for (std::size_t i = 0; i < found.phrases.size(); ++i) ((rendered += "[") += found.phrases[i]) += "]";
    return rendered;
}

TEST(PatternPhrases, SequencesOfModifiersEndInANounWithinRunsOfContentWords)
{
    const struct {
        std::string_view words;
        std::string_view phrases;
    } cases[] = {
        // every shorter sequence inside a run, by its last word, then its first
        {"adaptive/3 resource/1 management/1 ./8",
         "[adaptive resource][resource][adaptive resource management][resource management][management]"},
        {"quality/1 of/11 service/1 ./8", "[quality][service][quality of service]"},
        // a determiner, a stop word ("new") and a verb bound the runs; an adjective ends nothing
        {"the/9 new/3 data/1 grows/2 fast/3 ./8", "[data]"},
        // participles modify; an adverb in -ly only begins a sequence, before a participle or adjective
        {"partially/4 known/2 quantum/1 states/5=state ./8",
         "[partially known quantum][known quantum][quantum][partially known quantum states][known quantum states]"
         "[quantum states][states]"},
        {"quickly/4 data/1", "[data]"},
        {"runs/2 data/1", "[data]"},  // a verb that is no participle bounds the run
        // at most five words, "of" counted
        {"rate/1 of/11 data/1 loss/1 recovery/1 time/1",
         "[rate][data][rate of data][data loss][loss][rate of data loss][data loss recovery][loss recovery]"
         "[recovery][rate of data loss recovery][data loss recovery time][loss recovery time][recovery time][time]"},
        {"of/11 data/1", "[data]"},         // "of" with nothing before it
        {"high/3 of/11 data/1", "[data]"},  // "X of Y" needs a noun before "of"
        {"", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.words);
        EXPECT_EQ(Patterned(row.words), row.phrases);
    }
}

TEST(PatternPhrases, PhrasesCarryTheWordsBasesAndClasses)
{
    PhraseCandidates found;
    CPatternPhrases().Collect(TaggedWords("web/1 services/5=service"), found);
    ASSERT_EQ(found.phrases.size(), 3u);
    EXPECT_EQ(found.phrases[1], "web services");
    EXPECT_EQ(found.bases[1], "web service");
    EXPECT_EQ(found.tags[1], "Noun N(Plural)");
}

}  // namespace
