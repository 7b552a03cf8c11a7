/*
 * Gives each part-of-speech class its label by indexing an array in the enum's order.
 */
#include "text/WordInf.h"

#include <array>

std::string_view Label(PartOfSpeech cls)
{
    static constexpr std::array<std::string_view, 16> labels = {
        "Unknown", "Noun", "Verb", "Adj", "Adv", "N(Plural)", "V-ing", "STOPWORD",
        "PUNC.", "Det.(N)", "Conj.", "Prep.", "ProN.", "Number", "V-s", "V-(Past)",
    };
    // A negative value turns into a huge index, so it too gets "Unknown".
    const auto index = static_cast<std::size_t>(cls);
    return index < labels.size() ? labels[index] : labels[0];
}
