/*
 * Keeps a list of terms with their counts per document and derives from it how strongly the terms
 * overlap. Documents add terms first, pruning or removal may follow, and the value lists are built
 * last, because they address terms by position. Storing and loading walk the same structure in the
 * same order, with object references that let a term or list appear more than once without being
 * duplicated.
 */
#include "app/TermIndex.h"

#include "platform/Archive.h"
#include "text/Characters.h"
#include "text/Dictionary.h"

#include <algorithm>
#include <unordered_map>

int CTerm::CountInDocument(int documentNumber) const
{
    // Stopping at the first match is enough because AddOccurrence keeps one item per document.
    for (const CTerm_Item& item : occurrences_)
        if (item.documentNumber == documentNumber) return item.count;
    return 0;
}

int CTerm::SharedDocuments(const CTerm& other) const
{
    int shared = 0;
    // Each pair of items with equal document numbers adds 1. As a document has one item per term,
    // documents 0, 1, 2 against 1, 2, 3, 4 give 2. The cost is the product of both lengths.
    for (const CTerm_Item& mine : occurrences_)
        for (const CTerm_Item& theirs : other.occurrences_) shared += mine.documentNumber == theirs.documentNumber;
    return shared;
}

void CTerm::AddOccurrence(int documentNumber)
{
    for (CTerm_Item& item : occurrences_) {
        if (item.documentNumber == documentNumber) {
            ++item.count;
            return;
        }
    }
    occurrences_.push_back({documentNumber, 1});
}

void CTermIndex::AddDocumentTerms(const IDictionary& dictionary, const std::vector<std::string>& terms,
                                  int documentNumber)
{
    for (const std::string& text : terms) {
        if (dictionary.IsException(text)) continue;
        CTerm* term = FindTerm(text);
        // The raw pointer stays valid when the vector grows, since the term itself lives on the
        // heap behind a shared pointer.
        if (!term) term = terms_.emplace_back(std::make_shared<CTerm>(text)).get();
        term->AddOccurrence(documentNumber);
    }
}

CTerm* CTermIndex::FindTerm(std::string_view name)
{
    const int position = TermPosition(name);
    return position < 0 ? nullptr : terms_[static_cast<std::size_t>(position)].get();
}

int CTermIndex::TermPosition(std::string_view name) const
{
    // A linear search, run for every word that is added; names differing only in case lead to the
    // same term, which keeps the spelling met first.
    for (std::size_t i = 0; i < terms_.size(); ++i)
        if (EqualsIgnoreCase(terms_[i]->Name(), name)) return static_cast<int>(i);
    return -1;
}

void CTermIndex::RemoveTerm(std::string_view name)
{
    const int position = TermPosition(name);
    // Later terms move down one position, while value lists already built stay as they were and
    // keep the old numbering.
    if (position >= 0) terms_.erase(terms_.begin() + position);
}

void CTermIndex::Prune(int minimumDocuments)
{
    // Counts documents, not occurrences: a term found nine times in one document goes when the
    // minimum is 2. Positions shift here too, so prune before building value lists.
    std::erase_if(terms_, [&](const auto& term) { return term->DocumentCount() < minimumDocuments; });
}

bool CTermIndex::BuildValueLists()
{
    for (std::size_t i = 0; i < terms_.size(); ++i) {
        auto list = std::make_shared<CTermValueList>(CTermValueList{static_cast<int>(i), {}});
        list->values.reserve(terms_.size());
        for (std::size_t j = 0; j < terms_.size(); ++j) {
            // The entry for i and j is the share of j's documents that also contain i, so the
            // table is not symmetric. With i in documents 0, 1, 2 and j in 1, 2, 3, 4, two are
            // shared: the entry for i, j is 2/4 = 0.5, the one for j, i is 2/3. A term with itself
            // is set to 1 without counting.
            list->values.push_back(i == j ? 1.0
                                          : static_cast<double>(terms_[i]->SharedDocuments(*terms_[j])) /
                                                terms_[j]->DocumentCount());
        }
        valueLists_.push_back(std::move(list));
    }
    return true;
}

double CTermIndex::Value(int i, int j) const
{
    // Both lookups are checked, so asking before the lists are built throws std::out_of_range.
    return valueLists_.at(static_cast<std::size_t>(i))->values.at(static_cast<std::size_t>(j));
}

void CTermIndex::Clear()
{
    terms_.clear();
    // Cleared along with the terms, because the lists mean nothing without the positions they
    // refer to.
    valueLists_.clear();
}

// Project file payloads -------------------------------------------------------------------------

namespace {

const ArchiveClass kTermClass{"CTerm", 1};
const ArchiveClass kTermItemClass{"CTerm_Item", 1};
const ArchiveClass kValueListClass{"CTermValueList", 1};

CArchiveReader::Reference ReadNonNull(CArchiveReader& archive, const ArchiveClass& cls)
{
    // Callers need to tell only a back-reference from a new object once null is ruled out here.
    const auto reference = archive.ReadReference(cls);
    if (reference.kind == CArchiveReader::Reference::Null)
        throw ArchiveError("The project file holds an empty " + std::string(cls.name) + " reference.");
    return reference;
}

/// What the archive read so far, by index, so that a back-reference finds its object.
template <typename Object>
using ObjectsByIndex = std::unordered_map<std::uint32_t, Object>;

}  // namespace

const std::vector<const ArchiveClass*>& CTermIndex::ArchiveClasses()
{
    static const std::vector<const ArchiveClass*> classes = {&kTermClass, &kTermItemClass, &kValueListClass};
    return classes;
}

void CTerm::Store(CArchiveWriter& archive) const
{
    // The order of these writes is the file format: CTermIndex::Load reads occurrences, reserved
    // word, flag and name in the same sequence, so a change must be made in both places.
    archive.WriteCount(static_cast<std::uint32_t>(occurrences_.size()));
    for (const CTerm_Item& item : occurrences_) {
        archive.WriteObject(&item, kTermItemClass, [&] {
            // Numbers are stored in 16 bits, so only 0 to 65535 comes back unchanged.
            archive.WriteU16(static_cast<std::uint16_t>(item.documentNumber));
            archive.WriteU16(static_cast<std::uint16_t>(item.count));
        });
    }
    archive.WriteU16(static_cast<std::uint16_t>(reserved_));
    archive.WriteU16(static_cast<std::uint16_t>(topLevel_));
    archive.WriteString(name_);
}

void CTermIndex::Store(CArchiveWriter& archive) const
{
    archive.WriteCount(static_cast<std::uint32_t>(terms_.size()));
    for (const auto& term : terms_) archive.WriteObject(term.get(), kTermClass, [&] { term->Store(archive); });
    archive.WriteCount(static_cast<std::uint32_t>(valueLists_.size()));
    for (const auto& list : valueLists_) {
        archive.WriteObject(list.get(), kValueListClass, [&] {
            archive.WriteU16(static_cast<std::uint16_t>(list->termNumber));
            archive.WriteCount(static_cast<std::uint32_t>(list->values.size()));
            for (double value : list->values) archive.WriteDouble(value);
        });
    }
}

void CTermIndex::Load(CArchiveReader& archive)
{
    // Every object takes at least two bytes, so no count is believed beyond what the bytes allow.
    ObjectsByIndex<CTerm_Item> items;
    ObjectsByIndex<std::shared_ptr<CTerm>> terms;
    for (std::uint32_t n = archive.ReadCount(); n > 0; --n) {
        const auto reference = ReadNonNull(archive, kTermClass);
        if (reference.kind == CArchiveReader::Reference::BackReference) {
            // A repeated reference shares the term already read, so a change made through one
            // entry shows in the other.
            terms_.push_back(terms.at(reference.index));
            continue;
        }
        auto term = std::make_shared<CTerm>("");
        // Registered before its payload is read; the map and the local pointer share one object,
        // so the fields filled in below are seen through both.
        terms.emplace(reference.index, term);
        for (std::uint32_t k = archive.ReadCount(); k > 0; --k) {
            const auto itemReference = ReadNonNull(archive, kTermItemClass);
            if (itemReference.kind == CArchiveReader::Reference::BackReference) {
                // Occurrences are held by value, so a repeated item is copied here, unlike terms
                // and value lists.
                term->occurrences_.push_back(items.at(itemReference.index));
                continue;
            }
            CTerm_Item item;
            item.documentNumber = archive.ReadU16();
            item.count = archive.ReadU16();
            // Registered only once filled, because the map keeps a copy that later assignments
            // would not reach.
            items.emplace(itemReference.index, item);
            term->occurrences_.push_back(item);
        }
        term->reserved_ = archive.ReadU16();
        term->topLevel_ = archive.ReadU16();
        term->name_ = archive.ReadString();
        terms_.push_back(std::move(term));
    }
    ObjectsByIndex<std::shared_ptr<CTermValueList>> lists;
    for (std::uint32_t n = archive.ReadCount(); n > 0; --n) {
        const auto reference = ReadNonNull(archive, kValueListClass);
        if (reference.kind == CArchiveReader::Reference::BackReference) {
            valueLists_.push_back(lists.at(reference.index));
            continue;
        }
        auto list = std::make_shared<CTermValueList>();
        list->termNumber = archive.ReadU16();
        const std::uint32_t values = archive.ReadCount();
        // A double takes 8 bytes, so this refuses an impossible count before memory is reserved
        // for it: with 4000 bytes left, at most 500 values are accepted. Dividing the remainder
        // avoids the overflow that multiplying the count could cause.
        if (values > archive.Remaining() / 8) throw ArchiveError("The project file ends too early: it is truncated or damaged.");
        list->values.reserve(values);
        for (std::uint32_t v = 0; v < values; ++v) list->values.push_back(archive.ReadDouble());
        lists.emplace(reference.index, list);
        valueLists_.push_back(std::move(list));
    }
}
