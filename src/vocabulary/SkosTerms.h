#pragma once

// The URIs of the RDF terms the vocabulary files read and write, and the change note that marks a
// concept the keyphrase review added.

#include "vocabulary/Vocabulary.h"

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kRdfType = "http://www.w3.org/1999/02/22-rdf-syntax-ns#type";

inline constexpr std::string_view kSkosConcept = "http://www.w3.org/2004/02/skos/core#Concept";
inline constexpr std::string_view kSkosConceptScheme = "http://www.w3.org/2004/02/skos/core#ConceptScheme";
inline constexpr std::string_view kSkosPrefLabel = "http://www.w3.org/2004/02/skos/core#prefLabel";
inline constexpr std::string_view kSkosAltLabel = "http://www.w3.org/2004/02/skos/core#altLabel";
inline constexpr std::string_view kSkosHiddenLabel = "http://www.w3.org/2004/02/skos/core#hiddenLabel";
inline constexpr std::string_view kSkosNotation = "http://www.w3.org/2004/02/skos/core#notation";
inline constexpr std::string_view kSkosBroader = "http://www.w3.org/2004/02/skos/core#broader";
inline constexpr std::string_view kSkosNarrower = "http://www.w3.org/2004/02/skos/core#narrower";
inline constexpr std::string_view kSkosRelated = "http://www.w3.org/2004/02/skos/core#related";
inline constexpr std::string_view kSkosInScheme = "http://www.w3.org/2004/02/skos/core#inScheme";
inline constexpr std::string_view kSkosTopConceptOf = "http://www.w3.org/2004/02/skos/core#topConceptOf";
inline constexpr std::string_view kSkosHasTopConcept = "http://www.w3.org/2004/02/skos/core#hasTopConcept";
inline constexpr std::string_view kSkosChangeNote = "http://www.w3.org/2004/02/skos/core#changeNote";

inline constexpr std::string_view kDctTitle = "http://purl.org/dc/terms/title";
inline constexpr std::string_view kDctModified = "http://purl.org/dc/terms/modified";
/// The older Dublin Core elements, which some schemes still name their title with.
inline constexpr std::string_view kDcTitle = "http://purl.org/dc/elements/1.1/title";

inline constexpr std::string_view kOwlDeprecated = "http://www.w3.org/2002/07/owl#deprecated";

inline constexpr std::string_view kXsdDate = "http://www.w3.org/2001/XMLSchema#date";
inline constexpr std::string_view kXsdBoolean = "http://www.w3.org/2001/XMLSchema#boolean";

/// The prefixes written Turtle and RDF/XML name their terms with.
struct RdfPrefix {
    const char* prefix;
    const char* uri;
};
inline constexpr RdfPrefix kRdfPrefixes[] = {
    {"skos", "http://www.w3.org/2004/02/skos/core#"}, {"dct", "http://purl.org/dc/terms/"},
    {"owl", "http://www.w3.org/2002/07/owl#"},        {"rdf", "http://www.w3.org/1999/02/22-rdf-syntax-ns#"},
    {"xsd", "http://www.w3.org/2001/XMLSchema#"},
};

/// The skos:changeNote (in English) of a concept the review added, so that an editor of the
/// vocabulary sees which concepts to look at: "Added 2026-12-16 by the keyphrase review (system)".
std::string ReviewChangeNote(ConceptOrigin origin, std::string_view day);

/// What a change note of ReviewChangeNote's form tells; nothing for any other note.
struct ReviewAddition {
    ConceptOrigin origin = ConceptOrigin::System;
    std::string day;
};
std::optional<ReviewAddition> ReadReviewChangeNote(std::string_view note);
