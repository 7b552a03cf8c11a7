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

unsigned CFixedDictionary::GetPartOfSpeech(std::string& word, unsigned long& flags, int) const
{
    ++calls_;
    flags = 0;
    std::string lower = word;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto found = words_.find(lower);
    if (found == words_.end()) return 0;
    flags = found->second.flags;
    if (flags & kIrregularForm) word = found->second.base;
    return found->second.scores;
}
