#pragma once

class CArguments;

/// korvel vocabulary: imports and exports SKOS vocabularies and the Annif vocabulary files.
int RunVocabulary(const CArguments& args);

extern const char* const kVocabularyHelp;
