/*
 * Keeps concepts in a sequence, with an index from URI to position for lookup, and picks the
 * labels to show for them. The index holds positions, so whatever reorders the entries must
 * rebuild it before the next lookup.
 */
#include "vocabulary/Vocabulary.h"

#include "text/Characters.h"

#include <algorithm>
#include <utility>

const ConceptLabel* Concept::Find(LabelRole role, std::string_view language) const
{
    for (const ConceptLabel& label : labels)
        if (label.role == role && label.language == language) return &label;
    return nullptr;
}

const ConceptLabel* Concept::First(LabelRole role) const
{
    for (const ConceptLabel& label : labels)
        if (label.role == role) return &label;
    return nullptr;
}

// An exact match on the language comes first, then a label without a language.
const ConceptLabel* Concept::PreferredLabel(std::string_view language) const
{
    const ConceptLabel* label = Find(LabelRole::Preferred, language);
    return label ? label : Find(LabelRole::Preferred, "");
}

// With only a French preferred label, a request for "en" still shows the French one; without any
// preferred label there is no result.
std::optional<ConceptRef> ShownAs(const Concept& entry, std::string_view language)
{
    const ConceptLabel* shown = entry.PreferredLabel(language);
    if (!shown) shown = entry.First(LabelRole::Preferred);
    if (!shown) return std::nullopt;
    const ConceptLabel* notation = entry.First(LabelRole::Notation);
    return ConceptRef{entry.uri, shown->text, notation ? notation->text : std::string()};
}

Concept& CVocabulary::Entry(std::string_view uri)
{
    // The size before the append is the position the new entry will get; for a known URI nothing
    // changes.
    const auto [found, added] = indexOf_.try_emplace(std::string(uri), entries_.size());
    if (added) entries_.emplace_back().uri = uri;
    return entries_[found->second];
}

const Concept* CVocabulary::Find(std::string_view uri) const
{
    const auto found = indexOf_.find(std::string(uri));
    return found == indexOf_.end() ? nullptr : &entries_[found->second];
}

Concept* CVocabulary::Find(std::string_view uri)
{
    return const_cast<Concept*>(std::as_const(*this).Find(uri));
}

void CVocabulary::SortByUri()
{
    // Sorting moves entries between positions, so a pointer obtained earlier may now point at
    // another concept.
    std::sort(entries_.begin(), entries_.end(), [](const Concept& a, const Concept& b) { return a.uri < b.uri; });
    Reindex();
}

void CVocabulary::Reindex()
{
    indexOf_.clear();
    // Should two entries share a URI, emplace keeps the first one's position.
    for (std::size_t n = 0; n < entries_.size(); ++n) indexOf_.emplace(entries_[n].uri, n);
}

std::string PercentEncoded(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // Unsigned, because a negative char would give a negative index into kHex. The UTF-8 bytes
        // C3 A9 become %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || std::string_view("-._~").find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}
