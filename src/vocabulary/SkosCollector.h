#pragma once

// The SKOS statements of a file, gathered one at a time and in any order into a vocabulary, apart
// from the parser that reads them.

#include "vocabulary/VocabularyFiles.h"

#include <string>
#include <string_view>
#include <unordered_map>

/// The object of a statement, as the parser gives it.
struct RdfObject {
    enum class Kind { Uri, Literal, Blank };
    Kind kind = Kind::Uri;
    std::string_view text;      ///< the URI, the literal's text or the blank node's label
    std::string_view language;  ///< a literal's language tag as written; empty for none
    std::string_view datatype;  ///< a literal's datatype URI; empty for none
};

class CSkosCollector {
public:
    /// One statement about the URI `subject`; statements about blank nodes are never concepts and
    /// are not given. Statements of other predicates are passed over.
    void Add(std::string_view subject, std::string_view predicate, const RdfObject& object);

    /// The concepts and schemes met: only what is typed skos:Concept or skos:ConceptScheme, without
    /// concepts marked owl:deprecated and the relations to them, tidied (TidyVocabulary).
    VocabularyReading Finish() &&;

private:
    /// What a URI is said to be.
    struct Facts {
        bool isConcept = false;
        bool isScheme = false;
        bool deprecated = false;
    };

    void AddType(std::string_view subject, const RdfObject& object);
    void AddLabel(std::string_view subject, LabelRole role, const RdfObject& object);
    void AddRelation(std::string_view from, RelationKind kind, std::string_view to);
    void AddChangeNote(std::string_view subject, const RdfObject& object);
    bool IsDeprecated(const std::string& uri) const;

    CVocabulary vocabulary_;
    std::unordered_map<std::string, Facts> facts_;
};
