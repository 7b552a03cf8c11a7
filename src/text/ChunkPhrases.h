#pragma once

#include "text/SentenceParser.h"

/// Tags the words of a sentence (TagWords) and chunks them into noun-phrase candidates: maximal
/// runs of modifiers and nouns that begin at a determiner, an adjective or a noun.
PhraseCandidates ChunkPhrases(const IDictionary& dictionary, std::vector<CWordInf>& words, bool mixedCase);

/// The chunking step alone, over words that are already tagged.
PhraseCandidates ChunkTaggedWords(const IDictionary& dictionary, const std::vector<CWordInf>& words);
