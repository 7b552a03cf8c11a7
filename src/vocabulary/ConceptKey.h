#pragma once

#include <string>
#include <string_view>

class IDictionary;

/// The form under which a phrase meets a concept's label: lower case, single blanks, and each
/// word in its base form when the dictionary knows it ("Digital Libraries" and "digital library"
/// share "digital library"; "registries" meets "registry"). A word is de-inflected only into a
/// noun the dictionary knows, so "computing" stays apart from "computer". The label table keeps
/// each label's key, so a dictionary other than the one that keyed a vocabulary's labels can miss
/// some of them until the vocabulary is imported again.
std::string ConceptKey(const IDictionary& dictionary, std::string_view phrase);
