/*
 * Reads a CoNLL-U treebank into sentences of words with their tags. ReadTreebank goes line by
 * line, splits word lines with Columns and closes a sentence at a blank line or the end of the
 * file. ModelTagOf builds the learned tag from the part of speech and the feature column, which
 * HasFeature searches.
 */
#include "text/Treebank.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

namespace {

/// The tab-separated columns of a line; a CoNLL-U word line has ten.
std::vector<std::string_view> Columns(std::string_view line)
{
    std::vector<std::string_view> columns;
    for (std::size_t start = 0;;) {
        const auto tab = line.find('\t', start);
        // At the last column `tab` is npos, and the oversized count makes substr stop at the end
        // of the line. Empty columns are kept, so positions stay fixed.
        columns.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return columns;
        start = tab + 1;
    }
}

bool HasFeature(std::string_view features, std::string_view feature)
{
    for (std::size_t start = 0; start <= features.size();) {
        const auto bar = features.find('|', start);
        // Whole items between bars are compared, so a feature never matches as part of a longer
        // one.
        if (features.substr(start, bar - start) == feature) return true;
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return false;
}

}  // namespace

std::string ModelTagOf(std::string_view universalTag, std::string_view features)
{
    std::string tag(universalTag);
    if ((universalTag == "NOUN" || universalTag == "PROPN") && HasFeature(features, "Number=Plur")) tag += "_PL";
    // "VERB" with "Tense=Pres|VerbForm=Part" becomes "VERB_ING"; a past participle stays "VERB".
    const bool ingForm = HasFeature(features, "VerbForm=Ger") ||
                         (HasFeature(features, "VerbForm=Part") && HasFeature(features, "Tense=Pres"));
    if ((universalTag == "VERB" || universalTag == "AUX") && ingForm) tag += "_ING";
    return tag;
}

std::vector<TaggedSentence> ReadTreebank(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the treebank " + file.string());
    std::vector<TaggedSentence> sentences;
    TaggedSentence sentence;
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        // With Windows line ends a blank line arrives as "\r" and would not end the sentence.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
            if (!sentence.empty()) sentences.push_back(std::move(sentence));
            sentence.clear();
            continue;
        }
        if (line.front() == '#') continue;
        const std::vector<std::string_view> columns = Columns(line);
        if (columns.size() != 10)
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": a word line needs ten columns");
        // "3-4" joins words that follow as their own lines; "5.1" is an empty node of the graph
        if (columns[0].find_first_of("-.") != std::string_view::npos) continue;
        sentence.push_back({std::string(columns[1]), std::string(columns[3]), ModelTagOf(columns[3], columns[5])});
    }
    // The last sentence may have no blank line after it.
    if (!sentence.empty()) sentences.push_back(std::move(sentence));
    return sentences;
}
