/*
 * Holds the table of phrase-length choices and the test that applies one of them to a phrase's
 * word count.
 */
#include "extraction/ExtractionSettings.h"

const std::array<PhraseLengthChoice, 16>& PhraseLengthChoices()
{
    static constexpr std::array<PhraseLengthChoice, 16> choices = {{
        {"Any", 1, 0},
        {"1 word only", 1, 1},
        {"1 word - 2 words", 1, 2},
        {"1 word - 3 words", 1, 3},
        {"1 word - 4 words", 1, 4},
        {"1 word - 5 words", 1, 5},
        {"1 word - 6 words", 1, 6},
        {"2 words only", 2, 2},
        {"2 words - 3 words", 2, 3},
        {"2 words - 4 words", 2, 4},
        {"2 words - 5 words", 2, 5},
        {"2 words - 6 words", 2, 6},
        {"3 words only", 3, 3},
        {"3 words - 4 words", 3, 4},
        {"3 words - 5 words", 3, 5},
        {"3 words - 6 words", 3, 6},
    }};
    return choices;
}

bool PhraseLengthAllows(int index, int words)
{
    // Tested before the cast below, which would turn a negative index into a huge one.
    if (index < 0 || index >= static_cast<int>(PhraseLengthChoices().size())) return true;
    const PhraseLengthChoice& choice = PhraseLengthChoices()[static_cast<std::size_t>(index)];
    // Both bounds are inclusive: index 8 is {2, 3}, so 2 and 3 words pass while 1 and 4 fail.
    return words >= choice.minWords && (choice.maxWords == 0 || words <= choice.maxWords);
}
