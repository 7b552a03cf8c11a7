// korvel-train-tagger: trains the part-of-speech model that ships in data/<language>/tagger.kvt
// from a Universal Dependencies treebank, and reports its accuracy on the treebank's dev split.
//
//     korvel-train-tagger TREEBANK_FOLDER DICT_FOLDER OUT_FILE [ITERATIONS]
//
// TREEBANK_FOLDER holds train.conllu and dev.conllu; DICT_FOLDER is the dictionary data the
// tagger asks (build/bin/dict). The same inputs give the same file, byte for byte.

#include "text/Dictionary.h"
#include "text/TaggerTraining.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: korvel-train-tagger TREEBANK_FOLDER DICT_FOLDER OUT_FILE [ITERATIONS]\n");
        return 2;
    }
    int iterations = 12;
    if (argc == 5) {
        const std::string_view text = argv[4];
        if (std::from_chars(text.data(), text.data() + text.size(), iterations).ec != std::errc{} || iterations < 1) {
            std::fprintf(stderr, "korvel-train-tagger: ITERATIONS must be a whole number from 1\n");
            return 2;
        }
    }
    try {
        const std::filesystem::path treebank = argv[1];
        CDictionary dictionary(argv[2]);
        if (!dictionary.LoadDictionary()) {
            std::fprintf(stderr, "korvel-train-tagger: cannot load the word dictionary from %s\n", argv[2]);
            return 1;
        }
        const auto train = ReadTreebank(treebank / "train.conllu");
        const auto dev = ReadTreebank(treebank / "dev.conllu");
        const CTaggerModel model = TrainTagger(train, dictionary, iterations);
        model.Save(argv[3]);
        const TaggerAccuracy trained = MeasureTrainedTagger(model, dictionary, dev);
        const TaggerAccuracy rules = MeasureRuleTagger(dictionary, dev);
        std::printf("%zu training sentences, %d iterations; dev split, %zu words: universal tags %.2f %%, "
                    "chunker classes %.2f %% (rules: %.2f %%)\n",
                    train.size(), iterations, trained.words, trained.UniversalPercent(), trained.ClassPercent(),
                    rules.ClassPercent());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "korvel-train-tagger: %s\n", error.what());
        return 1;
    }
}
