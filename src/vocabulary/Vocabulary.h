#pragma once

// A SKOS vocabulary as the thesaurus keeps it: concepts and concept schemes, each named by its URI,
// with their labels and their relations to other URIs. Relations are kept in one direction only
// (narrower is broader read backwards, hasTopConcept is topConceptOf read backwards); related is
// kept both ways, as SKOS means it.

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// What a literal says of its concept; the letters are what the label table stores.
enum class LabelRole : char {
    Preferred = 'p',    ///< skos:prefLabel
    Alternative = 'a',  ///< skos:altLabel
    Hidden = 'h',       ///< skos:hiddenLabel
    Notation = 'n',     ///< skos:notation
    Title = 't',        ///< dct:title of a concept scheme
};

/// A relation from a concept to another URI; the letters are what the relation table stores.
enum class RelationKind : char {
    Broader = 'b',       ///< skos:broader (and skos:narrower read backwards)
    Related = 'r',       ///< skos:related
    InScheme = 's',      ///< skos:inScheme
    TopConceptOf = 't',  ///< skos:topConceptOf (and skos:hasTopConcept read backwards)
};

/// Where a concept came from: a vocabulary file, or the review of extracted keyphrases (an
/// extracted phrase or one the user added), whose concepts an editor will want to look at.
enum class ConceptOrigin : char { Imported = 'i', System = 's', User = 'u' };

struct ConceptLabel {
    LabelRole role = LabelRole::Preferred;
    std::string language;  ///< the language tag, lower case; empty for a literal without one
    std::string text;
    std::string datatype;  ///< a notation's datatype URI; empty for none
    auto operator<=>(const ConceptLabel&) const = default;
};

struct Relation {
    RelationKind kind = RelationKind::Broader;
    std::string target;  ///< a URI
    auto operator<=>(const Relation&) const = default;
};

struct Concept {
    std::string uri;
    bool isScheme = false;  ///< a skos:ConceptScheme rather than a skos:Concept
    ConceptOrigin origin = ConceptOrigin::Imported;
    std::string added;  ///< the day ("2026-12-16") the review added it; empty for imported ones
    std::vector<ConceptLabel> labels;
    std::vector<Relation> relations;

    /// The first label of the role in the language, or nullptr.
    const ConceptLabel* Find(LabelRole role, std::string_view language) const;
    /// The first label of the role in any language, or nullptr.
    const ConceptLabel* First(LabelRole role) const;
    /// The preferred label in the language, else the one without a language, or nullptr.
    const ConceptLabel* PreferredLabel(std::string_view language) const;
};

/// A concept as a keyphrase that stands for it shows it.
struct ConceptRef {
    std::string uri;
    std::string label;     ///< its preferred label, which shows the keyphrase
    std::string notation;  ///< its first notation, or empty
    bool operator==(const ConceptRef&) const = default;
};

/// How a concept is shown to a reader of `language`: by its preferred label in that language, else
/// the one without a language, else its first; nothing for a concept without a preferred label.
std::optional<ConceptRef> ShownAs(const Concept& entry, std::string_view language);

/// The concepts and schemes of a vocabulary in the order they were met, found by URI.
class CVocabulary {
public:
    /// The entry of the URI; a new one (a concept, imported) joins at the end.
    Concept& Entry(std::string_view uri);
    const Concept* Find(std::string_view uri) const;
    Concept* Find(std::string_view uri);
    /// Removes the entries for which `drop` is true, keeping the others in order.
    template <typename Predicate> void RemoveIf(Predicate drop);
    /// Puts the entries in the byte order of their URIs, the same whatever stored them.
    void SortByUri();

    const std::vector<Concept>& Entries() const { return entries_; }
    std::vector<Concept>& Entries() { return entries_; }
    std::size_t Size() const { return entries_.size(); }

private:
    void Reindex();

    std::vector<Concept> entries_;
    std::unordered_map<std::string, std::size_t> indexOf_;
};

template <typename Predicate>
void CVocabulary::RemoveIf(Predicate drop)
{
    std::erase_if(entries_, drop);
    Reindex();
}

/// The text as a URI path segment: ASCII letters, digits and "-._~" as they are, every other
/// byte of its UTF-8 as %XX.
std::string PercentEncoded(std::string_view text);
