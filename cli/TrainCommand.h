#pragma once

class CArguments;

/// korvel train: learns the ranking model from documents and their gold keyphrases and stores it
/// in the thesaurus database.
int RunTrain(const CArguments& args);

extern const char* const kTrainHelp;
