/*
 * Tests the trained tagger, both with the model shipped with the program and with tiny models made
 * on the spot. For the shipped model, sentences go through CSentenceParser, and single tags or
 * collected phrases are compared. For the tiny ones, ReadTreebank turns treebank text into tagged
 * words, TrainTagger learns a CTaggerModel from them and a dictionary, and the model is saved,
 * loaded and handed to CTrainedTagger for prediction. Unusable input has to end in an exception
 * that names the file.
 */
#include "support/FixedDictionary.h"
#include "support/ProgramData.h"
#include "support/TempFolder.h"
#include "text/SentenceParser.h"
#include "text/TaggerTraining.h"
#include "text/TrainedTagger.h"
#include "text/Treebank.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

/// Each word of the sentence as "surface/label" once the shipped model has tagged it.
std::string TagOf(std::string_view sentence, std::string_view word)
{
    // The fourth argument is what selects the trained model; without it the parser tags by its
    // rules.
    const CSentenceParser parser(ProgramWordNet(), sentence, true, &ShippedTaggerModel());
    // The first occurrence is returned, so a row should ask for a word whose first use in the
    // sentence is the one meant.
    for (const CWordInf& tagged : parser.Words())
        if (tagged.Surface() == word)
            return std::string(tagged.Surface()) + "/" + std::string(Label(tagged.Class())) + "/" +
                   std::string(tagged.Base());
    return "not found";
}

TEST(TrainedTagger, TagsTheWordsThatDecideNounPhrases)
{
    // "maps" appears both as a verb and as a plural with the same base "map", so only the label
    // shows whether the context was understood. An -ing form tagged as a noun keeps its spelling
    // as base, as "mining" does, while one tagged V-ing is reduced, as "existing" is to "exist".
    const struct {
        std::string_view sentence;
        std::string_view word;
        std::string_view expected;  ///< surface/label/base
    } cases[] = {
        // A verb after a noun is no part of the noun's phrase.
        {"The inverted index maps every term to a posting list.", "maps", "maps/Verb/map"},
        {"A full-text search engine answers a query.", "answers", "answers/Verb/answer"},
        {"Candidate generation splits the text into phrases.", "splits", "splits/Verb/split"},
        {"The crawler keeps a list of pages.", "keeps", "keeps/Verb/keep"},
        // and a plural noun after a noun is.
        {"The result lists are long.", "lists", "lists/N(Plural)/list"},
        {"The union catalogue maps are old.", "maps", "maps/N(Plural)/map"},
        // -ing forms: a modifier of a noun, a noun, and a verb.
        {"The existing methods are slow.", "existing", "existing/V-ing/exist"},
        {"Data mining finds patterns.", "mining", "mining/Noun/mining"},
        {"We are running the experiments again.", "running", "running/V-ing/run"},
        // Proper nouns are nouns; hyphenated modifiers are adjectives; numbers are numbers.
        {"The library of Alexandria burned.", "Alexandria", "Alexandria/Noun/Alexandria"},
        {"A well-known method fails.", "well-known", "well-known/Adj/well-known"},
        {"We read 42 documents.", "42", "42/Number/42"},
        // Plural nouns are reduced to their singular: irregular, -es and -s.
        {"The queries return indexes and matches.", "queries", "queries/N(Plural)/query"},
        {"Variable-byte codes shrink the gaps.", "codes", "codes/N(Plural)/code"},
        {"The boxes are full.", "boxes", "boxes/N(Plural)/box"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.sentence);
        EXPECT_EQ(TagOf(row.sentence, row.word), row.expected);
    }
}

TEST(TrainedTagger, ChunksPhrasesWithoutTheVerbAfterThem)
{
    // The verb must not join the noun before it, so "search engine answers" ends at "engine". A
    // participle in front is dropped as well: "The inverted index" yields "index", though "posting
    // list" keeps its first word.
    const struct {
        std::string_view sentence;
        std::vector<std::string> phrases;
    } cases[] = {
        {"A full-text search engine answers a query.", {"full-text search engine", "query"}},
        {"The inverted index maps every term to a posting list.", {"index", "term", "posting list"}},
        {"Data mining systems are useful.", {"Data mining system"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.sentence);
        std::vector<std::string> phrases;
        CSentenceParser(ProgramWordNet(), row.sentence, true, &ShippedTaggerModel()).CollectPhrases(phrases);
        EXPECT_EQ(phrases, row.phrases);
    }
}

// A treebank of a few sentences, with a multiword token and an empty node the reader passes over.
constexpr std::string_view kTreebank =
    "# sent_id = 1\n"
    "1\tDogs\tdog\tNOUN\tNNS\tNumber=Plur\t2\tnsubj\t_\t_\n"
    "2\tbark\tbark\tVERB\tVBP\tTense=Pres\t0\troot\t_\t_\n"
    "3\t.\t.\tPUNCT\t.\t_\t2\tpunct\t_\t_\n"
    "\n"
    "1-2\tdon't\t_\t_\t_\t_\t_\t_\t_\t_\n"
    "1\tdo\tdo\tAUX\tVBP\t_\t3\taux\t_\t_\n"
    "2\tn't\tnot\tPART\tRB\t_\t3\tadvmod\t_\t_\n"
    "3\tstop\tstop\tVERB\tVB\tVerbForm=Inf\t0\troot\t_\t_\n"
    "3.1\tthen\t_\t_\t_\t_\t_\t_\t_\t_\n"
    "4\trunning\trun\tVERB\tVBG\tVerbForm=Ger\t3\txcomp\t_\t_\n"
    "\n"
    "1\tThe\tthe\tDET\tDT\t_\t2\tdet\t_\t_\n"
    "2\tdog\tdog\tNOUN\tNN\tNumber=Sing\t3\tnsubj\t_\t_\n"
    "3\tbarks\tbark\tVERB\tVBZ\tNumber=Sing\t0\troot\t_\t_\n";

TEST(Treebank, ReadsSyntacticWordsWithTheTagsTheChunkerNeeds)
{
    const CTempFolder folder;
    const auto sentences = ReadTreebank(folder.Write("tiny.conllu", kTreebank));
    // A blank line ends a sentence, and so does the end of the text: the third one has no blank
    // line after it and still counts.
    ASSERT_EQ(sentences.size(), 3u);
    std::vector<std::string> second;
    for (const TaggedWord& word : sentences[1]) second.push_back(word.form + "/" + word.modelTag);
    // The second sentence has six rows but four words, since the range 1-2 and the empty node 3.1
    // are skipped. The model tag refines the universal one where the chunker needs it, so
    // "running" is VERB_ING and, below, "Dogs" is NOUN_PL while its universal tag stays NOUN.
    EXPECT_EQ(second, (std::vector<std::string>{"do/AUX", "n't/PART", "stop/VERB", "running/VERB_ING"}));
    EXPECT_EQ(sentences[0][0].modelTag, "NOUN_PL");
    EXPECT_EQ(sentences[0][0].universalTag, "NOUN");

    const auto broken = folder.Write("broken.conllu", "1\tDogs\tdog\tNOUN\n");
    try {
        ReadTreebank(broken);
        FAIL() << "a line of four columns was read";
    } catch (const std::runtime_error& error) {
        // The message has to give the file and the number of the offending line, here the first.
        EXPECT_NE(std::string(error.what()).find("broken.conllu:1"), std::string::npos) << error.what();
    }
}

/// The tiny treebank ten times over, so that its words are met often enough to be learnt.
std::string TenTimesTheTreebank()
{
    std::string treebank;
    // The added newline is the blank line between copies. The text does not end with one, so
    // without it the last sentence of a copy would run into the first of the next.
    for (int copy = 0; copy < 10; ++copy) (treebank += kTreebank) += "\n";
    return treebank;
}

TEST(TaggerModel, TrainsTheSameBytesFromTheSameTreebankAndReadsThemBack)
{
    const CTempFolder folder;
    const auto sentences = ReadTreebank(folder.Write("tiny.conllu", TenTimesTheTreebank()));
    // Both words can be noun or verb here, so the dictionary alone cannot settle "dog barks"; the
    // model has to.
    const CFixedDictionary dictionary{{"dog", CFixedDictionary::Readings("nv")}, {"bark", CFixedDictionary::Readings("nv")}};
    const CTaggerModel model = TrainTagger(sentences, dictionary, 5);
    // Training twice on equal input must give identical bytes, so nothing in it may depend on
    // chance, addresses or the order of an unordered container.
    EXPECT_EQ(TrainTagger(sentences, dictionary, 5).Serialize(), model.Serialize());

    const auto file = folder.Path() / "tagger.kvt";
    model.Save(file);
    const CTaggerModel loaded = CTaggerModel::Load(file);
    EXPECT_EQ(loaded.Serialize(), model.Serialize());
    CTrainedTagger tagger(loaded, dictionary);
    std::vector<std::string> tags;
    // Predict returns tag numbers, which have meaning only within the model that produced them, so
    // the names come from the same loaded model.
    for (const std::uint8_t tag : tagger.Predict({"The", "dog", "barks", "."})) tags.push_back(loaded.TagName(tag));
    EXPECT_EQ(tags, (std::vector<std::string>{"DET", "NOUN", "VERB", "PUNCT"}));
}

TEST(TaggerModel, RefusesAFileItCannotUseNamingIt)
{
    const CTempFolder folder;
    // This valid model is the source of the broken copies below. It must be longer than the 40
    // bytes cut from it, or the unsigned subtraction would wrap and substr would return it whole.
    const std::string good = TrainTagger(ReadTreebank(folder.Write("tiny.conllu", kTreebank)), CFixedDictionary{}, 2)
                                 .Serialize();
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x20;
    // The reasons differ on purpose: content that never was a model is "not a part-of-speech
    // model", while a model that was cut or altered is "damaged". An empty string writes an empty
    // file, whereas no value writes none.
    const struct {
        std::string_view name;
        std::optional<std::string> bytes;  ///< none: the file is missing
        std::string_view why;
    } cases[] = {
        {"missing.kvt", std::nullopt, "cannot be opened"},
        {"empty.kvt", "", "not a part-of-speech model"},
        {"words.kvt", "just some words in a text file", "not a part-of-speech model"},
        {"truncated.kvt", good.substr(0, good.size() - 40), "damaged"},
        {"flipped.kvt", flipped, "damaged"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto file = row.bytes ? folder.Write(row.name, *row.bytes) : folder.Path() / row.name;
        try {
            CTaggerModel::Load(file);
            // ADD_FAILURE records the failure and goes on, so the remaining rows still run; FAIL
            // would leave the test at this row.
            ADD_FAILURE() << "the model was loaded";
        } catch (const TaggerModelError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(row.why), std::string::npos) << message;
        }
    }
}

}  // namespace
