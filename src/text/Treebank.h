#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// One word of a tagged sentence: as written, its universal part of speech, and the tag a trained
/// tagger learns for it (the universal tag, with the inflection the noun-phrase chunker needs).
struct TaggedWord {
    std::string form;
    std::string universalTag;  ///< "NOUN", "VERB", ... as the treebank gives it
    std::string modelTag;      ///< ModelTagOf the universal tag and the features
};
using TaggedSentence = std::vector<TaggedWord>;

/// The tag a trained tagger learns for a treebank word: the universal part of speech, with
/// "_PL" for a plural noun or proper noun and "_ING" for a verb's -ing form (a gerund or a present
/// participle), the two inflections the chunker tells apart.
std::string ModelTagOf(std::string_view universalTag, std::string_view features);

/// The sentences of a CoNLL-U file (Universal Dependencies), word by word: multiword tokens and
/// empty nodes are passed over, the syntactic words kept. Throws std::runtime_error naming the
/// file and line when it cannot be read or a word line lacks its columns.
std::vector<TaggedSentence> ReadTreebank(const std::filesystem::path& file);
