#pragma once

class CArguments;

/// korvel project: shows or copies a project file.
int RunProject(const CArguments& args);

extern const char* const kProjectHelp;
