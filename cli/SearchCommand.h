#pragma once

class CArguments;

/// korvel search: asks a search engine as the search dialog does and prints the result addresses,
/// or downloads the results' full texts as the dialog's "Download full text" does.
int RunSearch(const CArguments& args);

extern const char* const kSearchHelp;
