/*
 * Writes extraction settings to a profile file and reads them back, then reads a file with
 * unusable values. The first test goes through the disk with a value for each setting it names and
 * compares the whole struct. The second writes the file by hand and expects the defaults wherever
 * a value can't be used.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/ExtractionSettingsProfile.h"
#include "platform/Profile.h"
#include "support/TempFolder.h"

namespace {

TEST(ExtractionSettingsProfile, ConfirmedSettingsComeBackAtTheNextStart)
{
    const CTempFolder folder;
    ExtractionSettings confirmed;
    confirmed.wordInPhraseWeightIndex = 4;
    confirmed.wordAloneWeightIndex = 0;
    confirmed.frequencyOperation = 1;
    confirmed.nonThesaurusWordWeightIndex = 19;
    confirmed.phraseWeightMethod = 1;
    confirmed.thresholdMode = 4;
    confirmed.weightThreshold = 0.1;
    confirmed.topPercentageIndex = 9;
    confirmed.topCountIndex = 29;
    confirmed.combinedPercentageIndex = 0;
    // A third has no exact decimal form, so it comes back equal only if enough digits are written.
    confirmed.combinedWeightThreshold = 1.0 / 3;
    confirmed.phraseLengthIndex = 15;
    confirmed.ranking = 0;
    confirmed.mergeInflectedForms = 1;
    confirmed.tagger = static_cast<int>(PosTagger::Rules);
    {
        // The writing profile is gone before another one opens the file, so the values compared
        // below come from the disk.
        CProfile profile(folder.Path() / "profile.ini");
        WriteExtractionSettings(profile, confirmed);
    }
    EXPECT_EQ(ReadExtractionSettings(CProfile(folder.Path() / "profile.ini")), confirmed)
        << "every setting, thresholds to the last digit";
    // A profile that doesn't exist is no error and gives the default settings.
    EXPECT_EQ(ReadExtractionSettings(CProfile(folder.Path() / "none.ini")), ExtractionSettings{});
}

TEST(ExtractionSettingsProfile, ValuesOutOfTheirRangeKeepTheirDefaults)
{
    const CTempFolder folder;
    // The unusable values are indexes past either end, a mode of 0, a word instead of a number, a
    // threshold above 1 and a decimal comma. PhraseLengthIndex=3 stands among them to show that
    // one bad value doesn't discard its neighbours.
    std::ofstream(folder.Path() / "profile.ini") << "[Extraction]\n"
                                                    "WordInPhraseWeightIndex=10\n"
                                                    "ThresholdMode=0\n"
                                                    "TopCountIndex=-1\n"
                                                    "Ranking=two\n"
                                                    "Tagger=2\n"
                                                    "PhraseLengthIndex=3\n"
                                                    "WeightThreshold=1.5\n"
                                                    "CombinedWeightThreshold=0,7\n";
    ExtractionSettings expected;
    expected.phraseLengthIndex = 3;
    EXPECT_EQ(ReadExtractionSettings(CProfile(folder.Path() / "profile.ini")), expected);
}

}  // namespace
