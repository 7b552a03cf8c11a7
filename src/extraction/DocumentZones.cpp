#include "extraction/DocumentZones.h"

#include "extraction/TextSource.h"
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

/// Whether a trimmed line is short enough for a heading and stops neither as a sentence or list
/// item does (a full stop, a comma) nor as a wrapped line of a paragraph.
bool HasHeadingShape(std::string_view line)
{
    if (line.empty() || line.back() == '.' || line.back() == ',') return false;
    const long words = 1 + std::count(line.begin(), line.end(), ' ');
    return words <= kMaxHeadingWords && !EndsMidSentence(line);
}

/// Whether a line standing on its own between blank lines reads as a heading: the blank lines
/// set it apart, so it needs only a capital to start its words, after any section number.
bool IsLoneHeading(std::string_view line)
{
    line = TrimWhiteSpace(line);
    if (!HasHeadingShape(line)) return false;
    const std::string_view title = WithoutSectionNumber(line);
    return !title.empty() && IsCapital(title.front());
}

/// Whether a sentence is only a section number ("2.", "A."): the sentence after it still starts
/// its line ("2. Related work").
bool IsSectionNumber(std::string_view sentence)
{
    sentence = TrimWhiteSpace(sentence);
    if (sentence.size() < 2 || sentence.back() != '.') return false;
    sentence.remove_suffix(1);
    return (sentence.size() == 1 && IsCapital(sentence.front())) || std::all_of(sentence.begin(), sentence.end(), IsAsciiDigit);
}

/// The sentence's one line when it stands on a line of its own, `startsLine` telling whether the
/// sentence starts a line of the text, and a blank line ends it (ReadSentence keeps the line end
/// before it); empty otherwise.
std::string_view LoneLine(std::string_view sentence, bool startsLine)
{
    if (!sentence.ends_with('\n') || TrimWhiteSpace(sentence).empty()) return {};
    const std::size_t previousEnd = sentence.rfind('\n', sentence.size() - 2);
    if (previousEnd == std::string_view::npos) return startsLine ? sentence : std::string_view{};
    // Text on a line above it in the sentence makes it the last line of a wrapped paragraph.
    if (!TrimWhiteSpace(sentence.substr(0, previousEnd)).empty()) return {};
    return sentence.substr(previousEnd + 1);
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
    if (!HasHeadingShape(line)) return false;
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
    const std::string_view leading = sentence.substr(0, sentence.find_first_not_of(" \t\n"));
    const bool startsLine = atLineStart_ || leading.find('\n') != std::string_view::npos;
    const std::string_view lone = LoneLine(sentence, startsLine);
    atLineStart_ = sentence.ends_with('\n') || (startsLine && IsSectionNumber(sentence));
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
        if (IsHeadingLine(line) || (line.data() == lone.data() && IsLoneHeading(line))) {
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

void ForEachPiece(CTextSource& source, const std::function<void(std::string_view piece, unsigned zones)>& use)
{
    CDocumentZones zones;
    std::vector<CDocumentZones::Piece> pieces;
    while (!source.AtEnd()) {
        zones.Split(source.ReadSentence(), pieces);
        for (const auto& [piece, zone] : pieces) use(piece, zone);
    }
}
