#include "extraction/DocumentZones.h"

#include "text/Characters.h"
#include "text/WordTables.h"

#include <algorithm>

namespace {

constexpr int kMaxHeadingWords = 10;

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool IsSmallLetter(char c) { return c >= 'a' && c <= 'z'; }

/// The line without a leading section number ("3.", "2.1", "A.1") and the space after it; the
/// line itself when it has none.
std::string_view WithoutSectionNumber(std::string_view line)
{
    std::size_t at = 0;
    if (at < line.size() && IsCapital(line[at]) && at + 1 < line.size() && line[at + 1] == '.') at += 2;
    while (at < line.size() && (IsAsciiDigit(line[at]) || (at > 0 && line[at] == '.'))) ++at;
    if (at == 0 || at >= line.size() || line[at] != ' ') return line;
    return TrimWhiteSpace(line.substr(at));
}

/// Whether the line stops at a lower-case article, preposition or conjunction, breaking off a
/// sentence as a wrapped line of a paragraph does ("10 Gbps Ethernet links were used in the").
bool EndsMidSentence(std::string_view line)
{
    const std::size_t space = line.rfind(' ');
    const std::string_view last = space == std::string_view::npos ? line : line.substr(space + 1);
    return !last.empty() && IsSmallLetter(last.front()) &&
           (ClosedClasses(last) & (kDeterminerWord | kPrepositionWord | kConjunctionWord)) != 0;
}

bool IsAbstractHeading(std::string_view line)
{
    line = TrimWhiteSpace(line);
    while (!line.empty() && (line.back() == ':' || line.back() == '.')) line.remove_suffix(1);
    return EqualsIgnoringAsciiCase(line, "abstract");
}

}  // namespace

bool IsHeadingLine(std::string_view line)
{
    line = TrimWhiteSpace(line);
    if (IsAbstractHeading(line)) return true;
    if (line.empty() || line.back() == '.' || line.back() == ',') return false;
    const long words = 1 + std::count(line.begin(), line.end(), ' ');
    if (words > kMaxHeadingWords || EndsMidSentence(line)) return false;
    const std::string_view title = WithoutSectionNumber(line);
    if (title.empty() || !IsCapital(title.front())) return false;
    if (title.size() != line.size()) return true;
    return std::count_if(title.begin(), title.end(), IsCapital) >= 4 && std::none_of(title.begin(), title.end(), IsSmallLetter);
}

void CDocumentZones::Add(std::string_view piece, unsigned zones, std::vector<Piece>& pieces)
{
    if (TrimWhiteSpace(piece).empty()) return;
    if (!pieces.empty() && pieces.back().second == zones &&
        pieces.back().first.data() + pieces.back().first.size() == piece.data()) {
        pieces.back().first = std::string_view(pieces.back().first.data(), pieces.back().first.size() + piece.size());
        return;
    }
    pieces.emplace_back(piece, zones);
}

void CDocumentZones::Split(std::string_view sentence, std::vector<Piece>& pieces)
{
    pieces.clear();
    bool bodyInSentence = false;
    bool titleGoesOn = false;  // an indented line right after the title's lines continues it
    while (!sentence.empty()) {
        const std::size_t end = std::min(sentence.find('\n'), sentence.size() - 1) + 1;
        const std::string_view line = sentence.substr(0, end);
        sentence.remove_prefix(end);
        if (TrimWhiteSpace(line).empty()) continue;
        if (!titleRead_ || (titleGoesOn && (line.front() == ' ' || line.front() == '\t'))) {
            titleRead_ = true;
            titleGoesOn = line.back() == '\n';
            Add(line, kTitleZone, pieces);
            continue;
        }
        titleGoesOn = false;
        if (IsHeadingLine(line)) {
            inAbstract_ = IsAbstractHeading(line);
            abstractHeadingSeen_ = abstractHeadingSeen_ || inAbstract_;
            Add(line, kHeadingZone, pieces);
        } else {
            // Without an abstract heading, the first sentence after the title stands for the abstract.
            const bool opening = !firstSentenceRead_ && !abstractHeadingSeen_;
            Add(line, BodyZones() | (opening ? kAbstractZone : kBodyZone), pieces);
            bodyInSentence = true;
        }
    }
    if (bodyInSentence) firstSentenceRead_ = true;
}
