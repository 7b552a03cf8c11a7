/*
 * Sorts RDF statements, taken one at a time, into the labels and relations of a vocabulary. Add
 * looks up the predicate and passes the object to the helper for its kind. What a URI is said to
 * be goes into facts_, apart from its entry, because a label or relation may come before the type.
 * Finish joins the two once the last statement is in: it drops what has no type or is deprecated,
 * then moves the vocabulary out, which ends the collector's use.
 */
#include "vocabulary/SkosCollector.h"

#include "vocabulary/FormatReaders.h"
#include "vocabulary/SkosTerms.h"

#include <optional>

namespace {

enum class Predicate {
    Type,
    PrefLabel,
    AltLabel,
    HiddenLabel,
    Notation,
    Title,
    Broader,
    Narrower,
    Related,
    InScheme,
    TopConceptOf,
    HasTopConcept,
    Deprecated,
    ChangeNote,
};

std::optional<Predicate> PredicateOf(std::string_view uri)
{
    // Built on the first call and kept. The keys are views that own no text, so a lookup copies no
    // string.
    static const std::unordered_map<std::string_view, Predicate> known = {
        {kRdfType, Predicate::Type},
        {kSkosPrefLabel, Predicate::PrefLabel},
        {kSkosAltLabel, Predicate::AltLabel},
        {kSkosHiddenLabel, Predicate::HiddenLabel},
        {kSkosNotation, Predicate::Notation},
        {kDctTitle, Predicate::Title},
        {kDcTitle, Predicate::Title},
        {kSkosBroader, Predicate::Broader},
        {kSkosNarrower, Predicate::Narrower},
        {kSkosRelated, Predicate::Related},
        {kSkosInScheme, Predicate::InScheme},
        {kSkosTopConceptOf, Predicate::TopConceptOf},
        {kSkosHasTopConcept, Predicate::HasTopConcept},
        {kOwlDeprecated, Predicate::Deprecated},
        {kSkosChangeNote, Predicate::ChangeNote},
    };
    const auto found = known.find(uri);
    if (found == known.end()) return {};
    return found->second;
}

/// "true", plain or typed, or the boolean "1".
bool SaysTrue(const RdfObject& object)
{
    // The match is exact: "True" does not count, nor does a "1" without the boolean datatype.
    return object.text == "true" || (object.text == "1" && object.datatype == kXsdBoolean);
}

}  // namespace

void CSkosCollector::Add(std::string_view subject, std::string_view predicate, const RdfObject& object)
{
    const auto known = PredicateOf(predicate);
    if (!known) return;
    // A blank node sets neither flag, so no case below takes it. A literal where a URI is due, or
    // the reverse, is dropped without a warning.
    const bool literal = object.kind == RdfObject::Kind::Literal;
    const bool uri = object.kind == RdfObject::Kind::Uri;
    switch (*known) {
        case Predicate::Type:
            if (uri) AddType(subject, object);
            break;
        case Predicate::PrefLabel:
            if (literal) AddLabel(subject, LabelRole::Preferred, object);
            break;
        case Predicate::AltLabel:
            if (literal) AddLabel(subject, LabelRole::Alternative, object);
            break;
        case Predicate::HiddenLabel:
            if (literal) AddLabel(subject, LabelRole::Hidden, object);
            break;
        case Predicate::Notation:
            if (literal) AddLabel(subject, LabelRole::Notation, object);
            break;
        case Predicate::Title:
            if (literal) AddLabel(subject, LabelRole::Title, object);
            break;
        case Predicate::Broader:
            if (uri) AddRelation(subject, RelationKind::Broader, object.text);
            break;
        case Predicate::Narrower:
            // Only the broader direction is stored, so "A narrower B" becomes "B broader A". A
            // file that states both directions gives the same relation twice, and TidyVocabulary
            // keeps one.
            if (uri) AddRelation(object.text, RelationKind::Broader, subject);
            break;
        case Predicate::Related:
            // Stored at both ends, so either concept shows the link even when the file states it
            // once.
            if (uri) {
                AddRelation(subject, RelationKind::Related, object.text);
                AddRelation(object.text, RelationKind::Related, subject);
            }
            break;
        case Predicate::InScheme:
            if (uri) AddRelation(subject, RelationKind::InScheme, object.text);
            break;
        case Predicate::TopConceptOf:
            if (uri) AddRelation(subject, RelationKind::TopConceptOf, object.text);
            break;
        case Predicate::HasTopConcept:
            if (uri) AddRelation(object.text, RelationKind::TopConceptOf, subject);
            break;
        case Predicate::Deprecated:
            // Only ever set, so a later "false" does not take it back.
            if (literal && SaysTrue(object)) facts_[std::string(subject)].deprecated = true;
            break;
        case Predicate::ChangeNote:
            if (literal) AddChangeNote(subject, object);
            break;
    }
}

void CSkosCollector::AddType(std::string_view subject, const RdfObject& object)
{
    const bool isConcept = object.text == kSkosConcept;
    const bool isScheme = object.text == kSkosConceptScheme;
    // Other classes leave neither an entry nor facts behind.
    if (!isConcept && !isScheme) return;
    vocabulary_.Entry(subject);  // takes its place in the order met
    Facts& facts = facts_[std::string(subject)];
    // Added to what earlier statements said, so a URI typed as both keeps both marks.
    facts.isConcept = facts.isConcept || isConcept;
    facts.isScheme = facts.isScheme || isScheme;
}

void CSkosCollector::AddLabel(std::string_view subject, LabelRole role, const RdfObject& object)
{
    // The tag is lowered so that labels tagged "EN" and "en" count as one language when tidied.
    ConceptLabel label{role, AsciiLowerCase(object.language), std::string(object.text), {}};
    if (role == LabelRole::Notation) label.datatype = object.datatype;
    vocabulary_.Entry(subject).labels.push_back(std::move(label));
}

void CSkosCollector::AddRelation(std::string_view from, RelationKind kind, std::string_view to)
{
    // The target gets no entry here, so it may be a URI the file never describes.
    vocabulary_.Entry(from).relations.push_back({kind, std::string(to)});
}

void CSkosCollector::AddChangeNote(std::string_view subject, const RdfObject& object)
{
    auto addition = ReadReviewChangeNote(object.text);
    // A note that cannot be read this way changes nothing; of several that can, the last one met
    // wins.
    if (!addition) return;
    Concept& entry = vocabulary_.Entry(subject);
    entry.origin = addition->origin;
    entry.added = std::move(addition->day);
}

bool CSkosCollector::IsDeprecated(const std::string& uri) const
{
    const auto found = facts_.find(uri);
    return found != facts_.end() && found->second.deprecated;
}

VocabularyReading CSkosCollector::Finish() &&
{
    // Must come before the loop below: labels and relations also make entries for URIs without
    // facts, and facts_.at would throw on those.
    vocabulary_.RemoveIf([&](const Concept& entry) {
        const auto found = facts_.find(entry.uri);
        return found == facts_.end() || !(found->second.isConcept || found->second.isScheme) ||
               found->second.deprecated;
    });
    for (Concept& entry : vocabulary_.Entries()) {
        // A URI typed as both concept and scheme ends as a scheme and keeps its titles.
        entry.isScheme = facts_.at(entry.uri).isScheme;
        // A title names a scheme; on a concept it is some other vocabulary's term.
        if (!entry.isScheme)
            std::erase_if(entry.labels, [](const ConceptLabel& label) { return label.role == LabelRole::Title; });
        // The facts outlast the removed entries, so links to deprecated concepts can still be told
        // from links to unknown URIs, which stay.
        std::erase_if(entry.relations, [&](const Relation& relation) { return IsDeprecated(relation.target); });
    }
    VocabularyReading reading{std::move(vocabulary_), {}};
    // Tidied last, so that no warning names a label of an entry already dropped.
    TidyVocabulary(reading.vocabulary, reading.warnings);
    return reading;
}
