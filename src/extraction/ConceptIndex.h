#pragma once

#include "extraction/KeyphraseResults.h"

#include <string>
#include <string_view>
#include <unordered_map>

class CVocabulary;
class IDictionary;

/// The form under which a phrase meets a concept's label: lower case, single blanks, and each
/// word in its base form when the dictionary knows it ("Digital Libraries" and "digital library"
/// share "digital library"; "registries" meets "registry"). A word is de-inflected only into a
/// noun the dictionary knows, so "computing" stays apart from "computer".
std::string ConceptKey(const IDictionary& dictionary, std::string_view phrase);

/// Every preferred, alternative and hidden label of a vocabulary's concepts under its ConceptKey,
/// so that a candidate phrase is looked up in one probe. The first concept of a label wins.
class CConceptIndex {
public:
    /// `language` chooses the preferred label shown: the one in that language, else one without a
    /// language, else the first.
    CConceptIndex(const CVocabulary& vocabulary, const IDictionary& dictionary, std::string_view language);

    /// The concept the phrase stands for, or nullptr.
    const ConceptRef* Find(std::string_view phrase) const;
    bool Empty() const { return concepts_.empty(); }

private:
    const IDictionary& dictionary_;
    std::unordered_map<std::string, ConceptRef> concepts_;
};
