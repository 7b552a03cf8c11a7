#pragma once

#include "text/WordInf.h"

#include <vector>

class IDictionary;
struct PhraseCandidates;

/// Whether a tagged word's base form is a stop word; a base form that is the surface text itself
/// has its answer from the tagger already.
bool HasStopWordBase(const CWordInf& word);

/// Chunks tagged words into noun-phrase candidates: maximal runs of modifiers and nouns that begin
/// at a determiner, an adjective or a noun. It keeps its buffers from one sentence to the next.
class CPhraseChunker {
public:
    explicit CPhraseChunker(const IDictionary& dictionary) : dict_(dictionary) {}

    /// Appends the candidates of one tagged sentence to `found`.
    void Chunk(const std::vector<CWordInf>& words, PhraseCandidates& found);

private:
    class CRun;
    const IDictionary& dict_;
    std::vector<char> stopBases_;  ///< per word: its base form is a stop word
};
