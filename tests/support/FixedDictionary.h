#pragma once

#include "text/Dictionary.h"

#include <initializer_list>
#include <map>
#include <set>
#include <string>

/// A dictionary with fixed answers, so that tagging and chunking rules can be exercised exactly.
/// Like the real one it ignores the case of the word or exception asked; both are stored in lower case.
class CFixedDictionary final : public IDictionary {
public:
    struct Answer {
        unsigned scores = 0;
        unsigned long flags = 0;
        std::string base;  ///< the rewritten word for an irregular form
    };

    CFixedDictionary() = default;
    /// Words with readings, e.g. {{"run", Readings("nv")}, {"mice", Irregular("n", "mouse")}}.
    CFixedDictionary(std::initializer_list<std::pair<const std::string, Answer>> words) : words_(words) {}

    /// Scores from letters n, v, a, r (noun, verb, adjective, adverb) with equal weight, or with the
    /// weight given after the letter ("n5v9").
    static Answer Readings(std::string_view classes);
    static Answer Irregular(std::string_view classes, std::string base);

    void Add(const std::string& word, Answer answer) { words_[word] = std::move(answer); }
    void AddException(const std::string& text) { exceptions_.insert(Lower(text)); }

    DictionaryAnswer GetPartOfSpeech(std::string_view word) const override;
    bool IsException(std::string_view text) const override { return exceptions_.contains(Lower(text)); }

    /// How often GetPartOfSpeech was asked.
    int Calls() const { return calls_; }

private:
    static std::string Lower(std::string_view text);

    std::map<std::string, Answer> words_;
    std::set<std::string> exceptions_;
    mutable int calls_ = 0;
};
