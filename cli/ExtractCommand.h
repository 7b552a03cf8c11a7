#pragma once

class CArguments;

/// korvel extract: extracts the keyphrases of files and folders, as the extraction command does.
int RunExtract(const CArguments& args);

extern const char* const kExtractHelp;
