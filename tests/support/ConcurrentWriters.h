#pragma once

// What the tests of several writers on one thesaurus share: documents drawn from one small
// vocabulary, the phrases korvel extract announces as new, and the check of the tables once every
// writer is done.

#include <cstdint>
#include <string>
#include <vector>

#include "thesaurus/ThesaurusRows.h"

struct WordWeightRule;

/// A document of sentences drawn from a small vocabulary, so that the documents of different
/// writers share some phrases and each has phrases of its own.
std::string GeneratedDocument(std::uint32_t seed);

/// The texts korvel extract's JSON marks as new to the thesaurus.
std::vector<std::string> AnnouncedPhrases(const std::string& json);

/// Reads both tables back and expects every announced phrase stored exactly once, no keyword or
/// phrase stored twice (both compared ignoring case, as the program does) and the weights of a
/// serial recalculation of the rows read under this weight rule. Returns the rows read.
ThesaurusCaches ExpectMergedThesaurus(const std::string& connectionString, const std::vector<std::string>& announced,
                                      const WordWeightRule& rule);
