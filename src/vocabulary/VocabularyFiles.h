#pragma once

// Vocabulary files: SKOS in Turtle, RDF/XML or N-Triples (read and written with Raptor, streaming),
// and the two plain forms Annif reads: TSV ("<uri>\tlabel") and CSV ("uri,label_xx,...,notation").

#include "vocabulary/Vocabulary.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum class VocabularyFormat { Turtle, RdfXml, NTriples, AnnifTsv, AnnifCsv };

/// "turtle", "rdfxml", "ntriples", "annif-tsv", "annif-csv".
std::string_view FormatName(VocabularyFormat format);
std::optional<VocabularyFormat> FormatNamed(std::string_view name);
/// The format a file is in: by its extension (.ttl, .rdf/.owl/.xml, .nt, .tsv, .csv), else by
/// its first bytes; nothing when neither tells.
std::optional<VocabularyFormat> FormatOfFile(const std::filesystem::path& file);
/// The format a file's extension names, whatever the file holds: the one a file is written in.
std::optional<VocabularyFormat> FormatOfExtension(const std::filesystem::path& file);

/// A file that cannot be read or written, or is not what its format says: the message names the
/// file, and the line and column of a syntax error ("FILE:12:7: ...").
class VocabularyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Told how far a reading has got (bytes of the file); answers false to stop it, which throws
/// VocabularyError("Cancelled").
using ReadProgress = std::function<bool(std::uintmax_t bytesRead, std::uintmax_t bytesInAll)>;

struct VocabularyReading {
    CVocabulary vocabulary;
    std::vector<std::string> warnings;  ///< what was passed over or chosen, one line each
};

/// Reads a vocabulary file. SKOS: every skos:Concept and skos:ConceptScheme with a URI, with the
/// labels, notations and relations of Vocabulary.h; concepts marked owl:deprecated true are left
/// out with the relations to them; unknown predicates are passed over; a second prefLabel in one
/// language is left out with a warning; the change note WriteVocabulary gives a concept the review
/// added gives its origin and day back. Annif files: the labels (of `language` for TSV) become
/// preferred labels, the notation column notations. Throws VocabularyError.
VocabularyReading ReadVocabulary(const std::filesystem::path& file, VocabularyFormat format,
                                 std::string_view language, const ReadProgress& progress = {});

struct VocabularyWriting {
    std::string language = "en";  ///< the labels the Annif forms write
    std::string modified;         ///< dct:modified of each scheme ("2026-12-16")
};

/// Writes the vocabulary. SKOS: each scheme with its title and dct:modified, each concept with its
/// labels, notations, broader and narrower both, related, inScheme, topConceptOf and the scheme's
/// hasTopConcept; a concept the review added carries a skos:changeNote with its day and origin.
/// Turtle uses the usual prefixes. Throws VocabularyError.
void WriteVocabulary(const CVocabulary& vocabulary, const std::filesystem::path& file, VocabularyFormat format,
                     const VocabularyWriting& writing);
