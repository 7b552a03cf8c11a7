#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CArchiveReader;
class CArchiveWriter;
class IDictionary;
struct ArchiveClass;

/// How often a term was found in one document.
struct CTerm_Item {
    int documentNumber = 0;
    int count = 0;
};

/// A term of the index with the documents it occurs in.
class CTerm {
public:
    explicit CTerm(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    const std::vector<CTerm_Item>& Occurrences() const { return occurrences_; }
    int DocumentCount() const { return static_cast<int>(occurrences_.size()); }
    int CountInDocument(int documentNumber) const;
    /// The number of documents both terms occur in.
    int SharedDocuments(const CTerm& other) const;
    /// One more occurrence in the document: its item's count goes up, or a new item is appended.
    void AddOccurrence(int documentNumber);
    bool TopLevel() const { return topLevel_ != 0; }
    void SetTopLevel(bool topLevel) { topLevel_ = topLevel ? 1 : 0; }

    /// Payload in a project file: occurrences, reserved word, top-level flag, name.
    void Store(CArchiveWriter& archive) const;

private:
    friend class CTermIndex;  // loads the payload
    std::string name_;
    std::vector<CTerm_Item> occurrences_;
    int reserved_ = 0;
    int topLevel_ = 1;  ///< a flag, kept as the number stored
};

/// For one term, the share of every term's documents that also contain it, in term order.
struct CTermValueList {
    int termNumber = -1;
    std::vector<double> values;
};

/// Which terms occur in which documents (numbered by their position in the selected documents).
/// Terms and value lists are shared, not copied, when a project file refers to one twice.
class CTermIndex {
public:
    /// Counts every string of `terms` for the document, passing over the dictionary's exceptions.
    void AddDocumentTerms(const IDictionary& dictionary, const std::vector<std::string>& terms, int documentNumber);
    /// The first term whose name equals `name` ignoring case, or null.
    CTerm* FindTerm(std::string_view name);
    /// Its position, or -1.
    int TermPosition(std::string_view name) const;
    const std::string& TermName(int position) const { return terms_.at(static_cast<std::size_t>(position))->Name(); }
    void RemoveTerm(std::string_view name);
    /// Removes every term found in fewer than `minimumDocuments` documents.
    void Prune(int minimumDocuments);
    /// Appends one value list per term; the caller clears the index before building again.
    bool BuildValueLists();
    double Value(int i, int j) const;
    void Clear();

    const std::vector<std::shared_ptr<CTerm>>& Terms() const { return terms_; }
    const std::vector<std::shared_ptr<CTermValueList>>& ValueLists() const { return valueLists_; }
    bool Empty() const { return terms_.empty(); }

    /// The classes of the term index's objects in a project file: CTerm, CTerm_Item, CTermValueList.
    static const std::vector<const ArchiveClass*>& ArchiveClasses();
    /// The term list and the value lists of a project file (count, then object references each).
    void Store(CArchiveWriter& archive) const;
    /// Appends what the archive holds; throws ArchiveError on a damaged archive.
    void Load(CArchiveReader& archive);

private:
    std::vector<std::shared_ptr<CTerm>> terms_;
    std::vector<std::shared_ptr<CTermValueList>> valueLists_;
};
