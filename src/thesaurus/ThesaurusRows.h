#pragma once

#include <string>
#include <vector>

/// A row of keyword_table, as the document keeps it.
struct CThesaurusWord {
    double weight = 0;
    std::string keyword;
};

/// A row of keyphrase_table, as the document keeps it. Type "s": extracted by the system; "u": added by the user.
struct CThesaurusPhrase {
    std::string type;
    double weight = 0;
    std::string keyphrase;
};

/// The program's copies of both thesaurus tables.
struct ThesaurusCaches {
    std::vector<CThesaurusWord> keywords;
    std::vector<CThesaurusPhrase> keyphrases;
    /// Both tables were read whole: only then may the tables be rewritten from the caches.
    bool complete = false;
};
