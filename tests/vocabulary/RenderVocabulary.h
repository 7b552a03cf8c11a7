#pragma once

#include "vocabulary/Vocabulary.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

/// The URIs of the vocabularies the tests write; shortened to what follows, so a case stays short.
inline constexpr std::string_view kTestUris = "http://example.org/";

inline std::string ShortUri(std::string_view uri)
{
    return std::string(uri.starts_with(kTestUris) ? uri.substr(kTestUris.size()) : uri);
}

/// An entry on one line, its labels and relations sorted: "fruit/apple concept: p@en=apple
/// n=A1^^fruit/code b=fruit/fruit", and "system 2026-12-16" after the kind for one the review added.
inline std::string RenderEntry(const Concept& entry)
{
    std::string line = ShortUri(entry.uri) + (entry.isScheme ? " scheme" : " concept");
    if (entry.origin != ConceptOrigin::Imported)
        line += (entry.origin == ConceptOrigin::System ? " system " : " user ") + entry.added;
    line += ":";
    std::vector<std::string> parts;
    for (const ConceptLabel& label : entry.labels) {
        std::string part(1, static_cast<char>(label.role));
        if (!label.language.empty()) part += "@" + label.language;
        part += "=" + label.text;
        if (!label.datatype.empty()) part += "^^" + ShortUri(label.datatype);
        parts.push_back(part);
    }
    std::sort(parts.begin(), parts.end());
    std::vector<std::string> relations;
    for (const Relation& relation : entry.relations)
        relations.push_back(std::string(1, static_cast<char>(relation.kind)) + "=" + ShortUri(relation.target));
    std::sort(relations.begin(), relations.end());
    parts.insert(parts.end(), relations.begin(), relations.end());
    for (const std::string& part : parts) line += " " + part;
    return line;
}

/// Every entry, one a line, sorted by URI: what a test compares a reading with.
inline std::string RenderVocabulary(const CVocabulary& vocabulary)
{
    std::vector<std::string> lines;
    for (const Concept& entry : vocabulary.Entries()) lines.push_back(RenderEntry(entry));
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}
