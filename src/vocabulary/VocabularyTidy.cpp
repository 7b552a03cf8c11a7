#include "vocabulary/FormatReaders.h"

#include <algorithm>
#include <numeric>

namespace {

/// Erases the items marked, keeping the others in order.
template <typename T>
void EraseMarked(std::vector<T>& items, const std::vector<bool>& marked)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (marked[i]) continue;
        if (kept != i) items[kept] = std::move(items[i]);
        ++kept;
    }
    items.resize(kept);
}

/// Erases the later of equal items, keeping the first of each where it was. Sorting positions
/// rather than comparing pairs keeps a subject with thousands of labels quick.
template <typename T>
void KeepFirstOfEach(std::vector<T>& items)
{
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return items[a] < items[b]; });
    std::vector<bool> repeated(items.size());
    for (std::size_t i = 1; i < order.size(); ++i)
        if (items[order[i]] == items[order[i - 1]]) repeated[order[i]] = true;
    EraseMarked(items, repeated);
}

/// A label's text in quotes, cut short so that a warning stays one readable line.
std::string Quoted(std::string_view text)
{
    constexpr std::size_t kLongest = 80;
    if (text.size() <= kLongest) return "\"" + std::string(text) + "\"";
    std::size_t end = kLongest;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // not inside a character
    return "\"" + std::string(text.substr(0, end)) + "...\"";
}

std::string SecondPreferredLabel(const Concept& entry, const ConceptLabel& first, const ConceptLabel& second)
{
    const std::string language = second.language.empty() ? "without a language" : "in \"" + second.language + "\"";
    return entry.uri + ": a second prefLabel " + language + ", " + Quoted(second.text) + ", is left out; " +
           Quoted(first.text) + " is kept";
}

void KeepFirstPreferredLabels(Concept& entry, std::vector<std::string>& warnings)
{
    std::vector<std::size_t> firsts;
    std::vector<bool> dropped(entry.labels.size());
    for (std::size_t i = 0; i < entry.labels.size(); ++i) {
        const ConceptLabel& label = entry.labels[i];
        if (label.role != LabelRole::Preferred) continue;
        const auto first = std::find_if(firsts.begin(), firsts.end(), [&](std::size_t kept) {
            return entry.labels[kept].language == label.language;
        });
        if (first == firsts.end()) {
            firsts.push_back(i);
        } else {
            warnings.push_back(SecondPreferredLabel(entry, entry.labels[*first], label));
            dropped[i] = true;
        }
    }
    EraseMarked(entry.labels, dropped);
}

}  // namespace

void TidyVocabulary(CVocabulary& vocabulary, std::vector<std::string>& warnings)
{
    for (Concept& entry : vocabulary.Entries()) {
        KeepFirstOfEach(entry.labels);
        KeepFirstOfEach(entry.relations);
        KeepFirstPreferredLabels(entry, warnings);
    }
}
