#pragma once

class CArguments;

/// korvel thesaurus: manages the thesaurus database.
int RunThesaurus(const CArguments& args);

extern const char* const kThesaurusHelp;
