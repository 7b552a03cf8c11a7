#pragma once

class CArguments;

/// korvel hierarchy: indexes documents as downloaded pages are indexed and prints their concept
/// hierarchy as the exported text file has it.
int RunHierarchy(const CArguments& args);

extern const char* const kHierarchyHelp;
