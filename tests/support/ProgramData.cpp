/*
 * Loads the dictionary and the tagger model on first use and shares each for the rest of the run.
 */
#include "support/ProgramData.h"

#include "platform/Files.h"

#include <stdexcept>

const CDictionary& ProgramWordNet()
{
    static const CDictionary dictionary = [] {
        CDictionary loaded(ProgramDirectory() / "dict");
        // A throw leaves the static uninitialized, so the next call tries to load again.
        if (!loaded.LoadDictionary()) throw std::runtime_error("the generated dictionary does not load");
        return loaded;
    }();
    return dictionary;
}

const CTaggerModel& ShippedTaggerModel()
{
    static const CTaggerModel model = CTaggerModel::Load(EnglishTaggerModelFile(ProgramDirectory()));
    return model;
}
