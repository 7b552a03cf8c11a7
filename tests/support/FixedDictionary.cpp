/*
 * Builds dictionary answers from short class strings and looks words up in them. Irregular adds a
 * flag and a base to the scores Readings makes, and GetPartOfSpeech passes the base on only with
 * that flag. The asked word is lowered but stored words are used as given, so those must be in
 * lower case.
 */
#include "support/FixedDictionary.h"

#include <cctype>
#include <stdexcept>

CFixedDictionary::Answer CFixedDictionary::Readings(std::string_view classes)
{
    unsigned bytes[4] = {};
    for (std::size_t i = 0; i < classes.size();) {
        const auto slot = std::string_view("nvar").find(classes[i++]);
        if (slot == std::string_view::npos) throw std::invalid_argument("class letters are n, v, a, r");
        unsigned weight = 0;
        while (i < classes.size() && classes[i] >= '0' && classes[i] <= '9') weight = weight * 10 + (classes[i++] - '0');
        // A letter with no number, or with 0, weighs 1: "nv3" gives n 1, v 3 and leaves a and r at
        // 0.
        bytes[slot] = weight == 0 ? 1 : weight;
    }
    return {PackScores(bytes[0], bytes[1], bytes[2], bytes[3]), 0, {}};
}

CFixedDictionary::Answer CFixedDictionary::Irregular(std::string_view classes, std::string base)
{
    Answer answer = Readings(classes);
    answer.flags = kIrregularForm;
    answer.base = std::move(base);
    return answer;
}

DictionaryAnswer CFixedDictionary::GetPartOfSpeech(std::string_view word) const
{
    ++calls_;
    const auto found = words_.find(Lower(word));
    if (found == words_.end()) return {};
    const Answer& answer = found->second;
    return {answer.scores, answer.flags,
            answer.flags & kIrregularForm ? std::string_view(answer.base) : std::string_view{}};
}

std::string CFixedDictionary::Lower(std::string_view text)
{
    std::string lower(text);
    // tolower is undefined for a negative char, hence the cast.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}
