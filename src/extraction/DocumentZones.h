#pragma once

#include "extraction/CandidateGatherer.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

class CTextSource;

/// Tells the parts of a document as its sentences (CTextSource::ReadSentence) are read in order:
/// its first line is its title; a short line that starts with a section number ("2.1 Resource
/// models") or is written in capitals ("INTRODUCTION") is a heading, and so is a short line that
/// stands on its own between blank lines without a closing comma or stop ("Related work"); the
/// sentences after an "Abstract" heading, up to the next heading, are its abstract, and without
/// one the first sentence after the title stands for it. Neither kind of heading is a line that
/// stops at a lower-case article, preposition or conjunction: that is a wrapped line of a paragraph.
class CDocumentZones {
public:
    /// A piece of a sentence and the zones it belongs to.
    using Piece = std::pair<std::string_view, unsigned>;

    /// Splits the next sentence into pieces at its title and heading lines, in order.
    void Split(std::string_view sentence, std::vector<Piece>& pieces);

private:
    /// The zones of a line that is neither title nor heading.
    unsigned BodyZones() const { return inAbstract_ ? kAbstractZone : kBodyZone; }
    void Add(std::string_view piece, unsigned zones, std::vector<Piece>& pieces);

    bool atLineStart_ = true;  ///< the next sentence starts a line of the text
    bool titleRead_ = false;
    bool abstractHeadingSeen_ = false;
    bool inAbstract_ = false;
    bool firstSentenceRead_ = false;  ///< of the body, after the title
};

/// Whether a line of a document reads as a section heading wherever it stands (see CDocumentZones).
bool IsHeadingLine(std::string_view line);

/// Hands every piece of the source's sentences to `use`, with its zones, in order: the text as
/// every reader's extraction parses it, so that no title or heading runs into the text after it.
void ForEachPiece(CTextSource& source, const std::function<void(std::string_view piece, unsigned zones)>& use);
