#pragma once

#include "extraction/ExtractionSettings.h"

/// The settings of the ranking by thesaurus weights, with keyphrases of two to five words: the
/// tests of that ranking and of what surrounds it pin them, as the default ranking is the learned
/// one, which needs a model.
inline ExtractionSettings WeightRankingSettings()
{
    ExtractionSettings settings;
    settings.ranking = static_cast<int>(KeyphraseRanking::Weight);
    settings.phraseLengthIndex = 10;  // 2-5 words
    return settings;
}
