#pragma once

class CArguments;

/// korvel eval: scores ranked keyphrases against gold keyphrases.
int RunEval(const CArguments& args);

extern const char* const kEvalHelp;
