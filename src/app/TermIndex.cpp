#include "app/TermIndex.h"

#include "text/Ascii.h"
#include "text/Dictionary.h"

#include <algorithm>

int CTerm::CountInDocument(int documentNumber) const
{
    for (const CTerm_Item& item : occurrences_)
        if (item.documentNumber == documentNumber) return item.count;
    return 0;
}

int CTerm::SharedDocuments(const CTerm& other) const
{
    int shared = 0;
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
        if (!term) term = terms_.emplace_back(std::make_unique<CTerm>(text)).get();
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
    for (std::size_t i = 0; i < terms_.size(); ++i)
        if (EqualsIgnoreCase(terms_[i]->Name(), name)) return static_cast<int>(i);
    return -1;
}

void CTermIndex::RemoveTerm(std::string_view name)
{
    const int position = TermPosition(name);
    if (position >= 0) terms_.erase(terms_.begin() + position);
}

void CTermIndex::Prune(int minimumDocuments)
{
    std::erase_if(terms_, [&](const auto& term) { return term->DocumentCount() < minimumDocuments; });
}

bool CTermIndex::BuildValueLists()
{
    for (std::size_t i = 0; i < terms_.size(); ++i) {
        CTermValueList list{static_cast<int>(i), {}};
        list.values.reserve(terms_.size());
        for (std::size_t j = 0; j < terms_.size(); ++j) {
            list.values.push_back(i == j ? 1.0
                                         : static_cast<double>(terms_[i]->SharedDocuments(*terms_[j])) /
                                               terms_[j]->DocumentCount());
        }
        valueLists_.push_back(std::move(list));
    }
    return true;
}

double CTermIndex::Value(int i, int j) const
{
    return valueLists_.at(static_cast<std::size_t>(i)).values.at(static_cast<std::size_t>(j));
}

void CTermIndex::Clear()
{
    terms_.clear();
    valueLists_.clear();
}
