/*
 * Moves the extraction settings between the profile and an ExtractionSettings object by walking
 * two tables, whose rows pair a key name with a pointer to the member it fills. Reading and
 * writing loop over the same rows, so a row added to a table is carried both ways. Values are
 * checked on reading: a field starts at its default and is replaced only by a value that passes.
 * Writing stores the fields as they stand.
 */
#include "app/ExtractionSettingsProfile.h"

#include "app/SettingsInput.h"
#include "platform/Profile.h"

#include <array>
#include <charconv>
#include <string>

namespace {

constexpr std::string_view kSection = "Extraction";

/// A whole-number setting, the range of values the configuration sheet offers for it.
struct IndexKey {
    std::string_view name;
    int ExtractionSettings::*field;
    int lowest;
    int highest;
};

const std::array<IndexKey, 14>& IndexKeys()
{
    // The array's size must equal the number of rows. One row too many does not compile, but one
    // too few leaves an entry with an empty name and a null member pointer, which the loops would
    // then use.
    static const std::array<IndexKey, 14> keys{{
        {"WordInPhraseWeightIndex", &ExtractionSettings::wordInPhraseWeightIndex, 0, 9},
        {"WordAloneWeightIndex", &ExtractionSettings::wordAloneWeightIndex, 0, 9},
        {"FrequencyOperation", &ExtractionSettings::frequencyOperation, 0, 1},
        {"NonThesaurusWordWeightIndex", &ExtractionSettings::nonThesaurusWordWeightIndex, 0, 19},
        {"PhraseWeightMethod", &ExtractionSettings::phraseWeightMethod, 0, 1},
        {"ThresholdMode", &ExtractionSettings::thresholdMode, 1, 4},
        {"TopPercentageIndex", &ExtractionSettings::topPercentageIndex, 0, 9},
        {"TopCountIndex", &ExtractionSettings::topCountIndex, 0, 29},
        {"CombinedPercentageIndex", &ExtractionSettings::combinedPercentageIndex, 0, 9},
        {"PhraseLengthIndex", &ExtractionSettings::phraseLengthIndex, 0, 15},
        {"Ranking", &ExtractionSettings::ranking, 0, 2},
        {"VocabularyOnly", &ExtractionSettings::vocabularyOnly, 0, 1},
        {"MergeInflectedForms", &ExtractionSettings::mergeInflectedForms, 0, 1},
        {"Tagger", &ExtractionSettings::tagger, 0, 1},
    }};
    return keys;
}

/// A weight threshold, 0 to 1 as the configuration sheet takes it.
struct ThresholdKey {
    std::string_view name;
    double ExtractionSettings::*field;
};

constexpr std::array<ThresholdKey, 2> kThresholdKeys{{
    {"WeightThreshold", &ExtractionSettings::weightThreshold},
    {"CombinedWeightThreshold", &ExtractionSettings::combinedWeightThreshold},
}};

/// The shortest text that reads back as the same double, whatever the locale.
std::string DecimalText(double value)
{
    char text[32];
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out. No
    // terminating null is written, hence the string is built from the end pointer: 0.1 gives
    // "0.1".
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

ExtractionSettings ReadExtractionSettings(const CProfile& profile)
{
    ExtractionSettings settings;
    for (const IndexKey& key : IndexKeys()) {
        int& field = settings.*key.field;
        const int value = profile.GetInt(kSection, key.name, field);
        // Both bounds are allowed values: a TopCountIndex of 29 is taken, while 30 leaves the
        // default in place.
        if (value >= key.lowest && value <= key.highest) field = value;
    }
    for (const ThresholdKey& key : kThresholdKeys) {
        std::string ignored;
        // The parser's string is dropped, as nobody is told here; text that gives no value leaves
        // the default.
        if (const auto value = ParseWeightThreshold(profile.GetString(kSection, key.name), ignored))
            settings.*key.field = *value;
    }
    return settings;
}

void WriteExtractionSettings(CProfile& profile, const ExtractionSettings& settings)
{
    for (const IndexKey& key : IndexKeys()) profile.SetInt(kSection, key.name, settings.*key.field);
    for (const ThresholdKey& key : kThresholdKeys) profile.SetString(kSection, key.name, DecimalText(settings.*key.field));
}
