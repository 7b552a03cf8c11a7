/*
 * Drives one meter through a run of steps and joins what each call returns into a single string,
 * so a case pins the steps that brought no new caption as well as the texts.
 */
#include <gtest/gtest.h>

#include "views/ProgressMeter.h"

namespace {

/// The captions shown while advancing `steps` times, "-" where the caption stayed.
std::string Captions(int lower, int upper, int step, int start, int steps)
{
    CProgressMeter meter("Indexing documents");
    meter.SetBounds(lower, upper, step);
    std::string shown;
    if (start) shown += meter.MoveTo(start).value_or("-") + "|";
    for (int i = 0; i < steps; ++i) shown += meter.Advance().value_or("-") + "|";
    return shown;
}

TEST(ProgressMeter, CaptionShowsTheWholePercentageWhenItChanges)
{
    EXPECT_EQ(Captions(0, 3, 1, 0, 3), "Indexing documents [33%]|Indexing documents [66%]|Indexing documents [100%]|");
    EXPECT_EQ(Captions(0, 0, 1, 0, 2), "-|-|") << "no items: always 0%, the plain title stays";
    // Percentages are cut, not rounded: 2 of 300 still counts as 0%, and 3 of 300 gives the first
    // 1%.
    EXPECT_EQ(Captions(0, 300, 1, 0, 4), "-|-|Indexing documents [1%]|-|") << "rewritten only on a change";
    EXPECT_EQ(Captions(5, 10, 1, 5, 0), "Indexing documents [100%]|") << "the lower bound is not taken off";
}

}  // namespace
