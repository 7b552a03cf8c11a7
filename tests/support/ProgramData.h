#pragma once

#include "text/Dictionary.h"
#include "text/TaggerModel.h"

/// The dictionary generated from WordNet beside the test programs, loaded once.
const CDictionary& ProgramWordNet();
/// The English part-of-speech model the build copies beside the test programs, loaded once.
const CTaggerModel& ShippedTaggerModel();
