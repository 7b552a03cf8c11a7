#include "documents/PdfTextAssembly.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_set>

#include "documents/ParagraphText.h"

namespace {

/// Coordinates past this are no page's; they are clamped so that arithmetic stays finite.
constexpr double kFarthest = 1e6;
/// A horizontal gap wider than this many times the text's height separates columns, not words.
constexpr double kColumnGap = 1.2;
/// A vertical gap wider than this many times a line's height starts a new paragraph.
constexpr double kParagraphGap = 0.8;
/// The share of a page's height at its top and at its bottom where running headers and footers sit.
constexpr double kMargin = 0.12;
/// How far (points) a running header may move between pages and still be "at the same place".
constexpr double kSamePlace = 4.0;
/// How much larger than the body text the first page's largest text must be to be its title.
constexpr double kTitleScale = 1.15;

/// A word's box made safe to compute with: finite, ordered, and with some height.
struct Box {
    double left, top, right, bottom;
    double Height() const { return bottom - top; }
    double Middle() const { return (top + bottom) / 2; }
};

double Clamped(double value)
{
    return std::isfinite(value) ? std::clamp(value, -kFarthest, kFarthest) : 0.0;
}

Box SafeBox(const PdfWord& word)
{
    Box box{Clamped(word.left), Clamped(word.top), Clamped(word.right), Clamped(word.bottom)};
    if (box.right < box.left) std::swap(box.left, box.right);
    if (box.bottom < box.top) std::swap(box.top, box.bottom);
    if (box.Height() < 0.1) box.bottom = box.top + std::max(0.1, std::min(Clamped(word.fontSize), 100.0));
    return box;
}

/// The text of a word with its ligature characters unfolded and soft hyphens inside it removed
/// (one at its end stays: it marks a hyphenation).
std::string Unfolded(std::string_view text)
{
    // U+FB00 to U+FB06, whose UTF-8 forms differ only in their last byte.
    static constexpr std::string_view kLigatureLead = "\xEF\xAC";
    static constexpr std::string_view kLigatureLetters[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
    constexpr std::string_view kSoftHyphen = "\xC2\xAD";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        if (rest.size() >= 3 && rest.starts_with(kLigatureLead)) {
            const auto last = static_cast<unsigned char>(rest[2]);
            if (last >= 0x80 && last <= 0x86) {
                out += kLigatureLetters[last - 0x80];
                i += 3;
                continue;
            }
        }
        if (rest.starts_with(kSoftHyphen) && rest.size() > 2) {
            i += 2;
            continue;
        }
        out += text[i++];
    }
    return out;
}

struct PlacedWord {
    std::string text;
    Box box;
    double fontSize;
    bool spaceAfter;
};

/// Words on one baseline, close together: a line of one column.
struct Line {
    std::string text;
    Box box;
    double fontSize = 0;
    std::size_t page = 0;
    bool dropped = false;
    bool newColumn = false;  ///< the first line of a column or of the text between full-width lines
};

std::vector<PlacedWord> PlacedWords(const PdfPage& page)
{
    std::vector<PlacedWord> words;
    words.reserve(page.words.size());
    for (const PdfWord& word : page.words) {
        std::string text = Unfolded(word.text);
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) continue;
        const Box box = SafeBox(word);
        const double size =
            word.fontSize > 0 && std::isfinite(word.fontSize) ? std::min(word.fontSize, kFarthest) : box.Height();
        words.push_back({std::move(text), box, size, word.spaceAfter});
    }
    return words;
}

/// The lines of a page: words grouped into rows by their vertical middle, each row cut where a gap
/// is too wide to be a space between words.
std::vector<Line> PageLines(const PdfPage& page, std::size_t pageNumber)
{
    std::vector<PlacedWord> words = PlacedWords(page);
    std::stable_sort(words.begin(), words.end(),
                     [](const PlacedWord& a, const PlacedWord& b) { return a.box.Middle() < b.box.Middle(); });
    std::vector<Line> lines;
    std::size_t rowStart = 0;
    while (rowStart < words.size()) {
        const Box& first = words[rowStart].box;
        std::size_t rowEnd = rowStart + 1;
        while (rowEnd < words.size() && words[rowEnd].box.Middle() - first.Middle() <= 0.4 * first.Height()) ++rowEnd;
        std::stable_sort(words.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         words.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [](const PlacedWord& a, const PlacedWord& b) { return a.box.left < b.box.left; });
        for (std::size_t i = rowStart; i < rowEnd; ++i) {
            const PlacedWord& word = words[i];
            const bool continues = i > rowStart && !lines.empty() &&
                                   word.box.left - lines.back().box.right <= kColumnGap * word.box.Height();
            if (!continues) {
                lines.push_back({word.text, word.box, word.fontSize, pageNumber});
                continue;
            }
            Line& line = lines.back();
            const PlacedWord& previous = words[i - 1];
            const bool spaced = previous.spaceAfter || word.box.left - previous.box.right > 0.2 * word.box.Height();
            line.text += (spaced ? " " : "") + word.text;
            line.box.right = std::max(line.box.right, word.box.right);
            line.box.top = std::min(line.box.top, word.box.top);
            line.box.bottom = std::max(line.box.bottom, word.box.bottom);
            line.fontSize = std::max(line.fontSize, word.fontSize);
        }
        rowStart = rowEnd;
    }
    return lines;
}

/// The x of a page's column gutter: the place in its middle that the fewest lines cross, when
/// lines lie wholly on both sides of it; nothing for a page of one column.
std::optional<double> Gutter(const std::vector<Line>& lines, double pageWidth)
{
    if (lines.size() < 6) return std::nullopt;
    double width = pageWidth;
    if (!(width > 0) || !std::isfinite(width)) {
        width = 0;
        for (const Line& line : lines) width = std::max(width, line.box.right);
    }
    // Line edges are the only places where the counts change: try the middles between them,
    // counting the lines wholly left and right of each by binary search.
    std::vector<double> lefts, rights;
    for (const Line& line : lines) {
        lefts.push_back(line.box.left);
        rights.push_back(line.box.right);
    }
    std::sort(lefts.begin(), lefts.end());
    std::sort(rights.begin(), rights.end());
    std::vector<double> edges(lefts);
    edges.insert(edges.end(), rights.begin(), rights.end());
    std::sort(edges.begin(), edges.end());
    std::optional<double> best;
    std::size_t fewest = lines.size();
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const double x = (edges[i] + edges[i + 1]) / 2;
        if (x < 0.3 * width || x > 0.7 * width || edges[i + 1] - edges[i] < 1.0) continue;
        const auto leftOf =
            static_cast<std::size_t>(std::upper_bound(rights.begin(), rights.end(), x) - rights.begin());
        const auto rightOf = static_cast<std::size_t>(lefts.end() - std::lower_bound(lefts.begin(), lefts.end(), x));
        const std::size_t crossing = lines.size() - leftOf - rightOf;
        if (leftOf >= 3 && rightOf >= 3 && crossing < fewest) {
            fewest = crossing;
            best = x;
        }
    }
    // Columns are most of the page's lines; a few lines that cross are headings and captions.
    if (best && fewest * 3 > lines.size()) return std::nullopt;
    return best;
}

/// The lines of a page in reading order: top to bottom, except that between lines crossing the
/// gutter the left column is read before the right one.
std::vector<Line> InReadingOrder(std::vector<Line> lines, double pageWidth)
{
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.box.top < b.box.top; });
    const std::optional<double> gutter = Gutter(lines, pageWidth);
    if (!gutter) {
        if (!lines.empty()) lines.front().newColumn = true;
        return lines;
    }
    std::vector<Line> ordered;
    std::vector<Line> left, right;
    const auto flushBand = [&] {
        for (auto* column : {&left, &right}) {
            if (column->empty()) continue;
            column->front().newColumn = true;
            for (Line& line : *column) ordered.push_back(std::move(line));
            column->clear();
        }
    };
    for (Line& line : lines) {
        if (line.box.right <= *gutter) {
            left.push_back(std::move(line));
        } else if (line.box.left >= *gutter) {
            right.push_back(std::move(line));
        } else {
            flushBand();
            line.newColumn = true;
            ordered.push_back(std::move(line));
        }
    }
    flushBand();
    return ordered;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// A margin line's text as running headers repeat it: digits (page numbers) as one '#', ASCII
/// letters in lower case, runs of blanks as one.
std::string RepeatKey(std::string_view text)
{
    std::string key;
    for (const char c : text) {
        if (IsDigit(c)) {
            if (key.empty() || key.back() != '#') key += '#';
        } else if (c == ' ' || c == '\t') {
            if (!key.empty() && key.back() != ' ') key += ' ';
        } else {
            key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    while (!key.empty() && key.back() == ' ') key.pop_back();
    return key;
}

/// Whether a margin line is a page number alone: "7", "- 7 -", "Page 7", "7 of 12", "vii".
bool IsPageNumber(std::string_view text)
{
    const std::string key = RepeatKey(text);
    static const std::set<std::string, std::less<>> kForms = {"#",      "- # -",       "-#-", "page #",
                                                              "# of #", "page # of #", "#/#", "# / #"};
    if (kForms.contains(key)) return true;
    return !key.empty() && key.size() <= 5 && key.find_first_not_of("ivxlc") == std::string::npos;
}

enum class Zone { Body, Top, Bottom };

/// Drops running headers, footers and page numbers: lines in a page margin whose text recurs at
/// the same place on at least half the pages (and on two at least).
void DropRunningLines(std::vector<Line>& lines, const std::vector<PdfPage>& pages)
{
    const auto zoneOf = [&](const Line& line) {
        const double height = pages[line.page].height;
        if (!(height > 0) || !std::isfinite(height)) return Zone::Body;
        if (line.box.bottom <= kMargin * height) return Zone::Top;
        if (line.box.top >= (1 - kMargin) * height) return Zone::Bottom;
        return Zone::Body;
    };
    // Each key's occurrences, at most one a page (its first), as (top, line index).
    std::map<std::pair<Zone, std::string>, std::vector<std::pair<double, std::size_t>>> occurrences;
    std::set<std::tuple<Zone, std::string, std::size_t>> seen;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Zone zone = zoneOf(lines[i]);
        if (zone == Zone::Body) continue;
        if (IsPageNumber(lines[i].text)) {
            lines[i].dropped = true;
            continue;
        }
        std::string key = RepeatKey(lines[i].text);
        if (seen.emplace(zone, key, lines[i].page).second)
            occurrences[{zone, std::move(key)}].emplace_back(lines[i].box.top, i);
    }
    const std::size_t pageCount = pages.size();
    for (auto& [key, places] : occurrences) {
        if (places.size() < 2 || places.size() * 2 < pageCount) continue;
        std::sort(places.begin(), places.end());
        // For each occurrence, how many pages have it within kSamePlace: a window over the tops.
        std::size_t low = 0, high = 0;
        for (std::size_t i = 0; i < places.size(); ++i) {
            while (places[i].first - places[low].first > kSamePlace) ++low;
            while (high < places.size() && places[high].first - places[i].first <= kSamePlace) ++high;
            const std::size_t near = high - low;
            if (near >= 2 && near * 2 >= pageCount) lines[places[i].second].dropped = true;
        }
    }
    // A page's second copy of a dropped line goes too.
    std::set<std::tuple<Zone, std::string, std::size_t>> droppedKeys;
    for (const Line& line : lines)
        if (line.dropped) droppedKeys.emplace(zoneOf(line), RepeatKey(line.text), line.page);
    for (Line& line : lines)
        if (!line.dropped && zoneOf(line) != Zone::Body &&
            droppedKeys.contains({zoneOf(line), RepeatKey(line.text), line.page}))
            line.dropped = true;
    std::erase_if(lines, [](const Line& line) { return line.dropped; });
}

bool IsWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

/// Every word of the text (runs of letters), in lower case.
std::unordered_set<std::string> WordsOf(const std::vector<Line>& lines)
{
    std::unordered_set<std::string> words;
    for (const Line& line : lines) {
        const std::string_view text = line.text;
        for (std::size_t i = 0; i < text.size();) {
            if (!IsWordByte(text[i])) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < text.size() && IsWordByte(text[end])) ++end;
            words.insert(AsciiLower(text.substr(i, end - i)));
            i = end;
        }
    }
    return words;
}

/// The hyphen a line ends with, as its length in bytes, and whether it is a soft hyphen; 0 when
/// the line does not end in a hyphen after a letter.
std::pair<std::size_t, bool> EndingHyphen(std::string_view line)
{
    static const std::pair<std::string_view, bool> kHyphens[] = {
        {"-", false}, {"\xE2\x80\x90", false}, {"\xC2\xAD", true}};  // hyphen-minus, hyphen, soft hyphen
    for (const auto& [hyphen, soft] : kHyphens) {
        if (line.size() > hyphen.size() && line.ends_with(hyphen) && IsWordByte(line[line.size() - hyphen.size() - 1]))
            return {hyphen.size(), soft};
    }
    return {0, false};
}

/// Joins words hyphenated at the end of a line with their rest on the next line of the same
/// paragraph, moving the rest up: when the hyphen is soft, or the joined part is an English word
/// or a word of the document. Otherwise the hyphen stays and only the line break goes.
void JoinHyphenations(std::vector<Line>& lines, const std::vector<bool>& paragraphStarts,
                      const std::function<bool(std::string_view)>& isWord)
{
    const std::unordered_set<std::string> documentWords = WordsOf(lines);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (paragraphStarts[i + 1]) continue;
        std::string& line = lines[i].text;
        const auto [hyphenSize, soft] = EndingHyphen(line);
        if (hyphenSize == 0) continue;
        std::string& next = lines[i + 1].text;
        std::size_t restEnd = 0;
        while (restEnd < next.size() && IsWordByte(next[restEnd])) ++restEnd;
        if (restEnd == 0 || !(next[0] >= 'a' && next[0] <= 'z')) continue;
        // The rest runs to the next blank: "occur-" "rence," moves "rence," up whole.
        const std::size_t wordEnd = std::min(next.find(' '), next.size());
        const std::string_view rest = std::string_view(next).substr(0, restEnd);
        std::size_t partStart = line.size() - hyphenSize;
        while (partStart > 0 && IsWordByte(line[partStart - 1])) --partStart;
        const std::string joined =
            AsciiLower(std::string_view(line).substr(partStart, line.size() - hyphenSize - partStart)) +
            AsciiLower(rest);
        const bool join = soft || documentWords.contains(joined) || (isWord && isWord(joined));
        if (join) line.resize(line.size() - hyphenSize);
        line += next.substr(0, wordEnd);
        const std::size_t nextStart = std::min(next.find_first_not_of(' ', wordEnd), next.size());
        next.erase(0, nextStart);
    }
}

/// Where paragraphs start: at a change of font size, and within a column at a gap wider than the
/// lines' spacing (a column's or a page's first line continues the paragraph before it).
std::vector<bool> ParagraphStarts(const std::vector<Line>& lines)
{
    std::vector<bool> starts(lines.size(), false);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const Line& before = lines[i - 1];
        const Line& line = lines[i];
        const bool otherFont = std::abs(line.fontSize - before.fontSize) > 1.0;
        const bool sameColumn = line.page == before.page && !line.newColumn;
        starts[i] = otherFont || (sameColumn && line.box.top - before.box.bottom > kParagraphGap * before.box.Height());
    }
    if (!starts.empty()) starts[0] = true;
    return starts;
}

std::string Title(const std::vector<Line>& lines, const std::vector<PdfPage>& pages)
{
    if (lines.empty()) return {};
    // The body text's size: the one most of the text is set in.
    std::map<double, std::size_t> textOfSize;
    for (const Line& line : lines) textOfSize[std::round(line.fontSize * 2) / 2] += line.text.size();
    const double body = std::max_element(textOfSize.begin(), textOfSize.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                        })->first;
    const std::size_t firstPage = lines.front().page;
    const double height = pages[firstPage].height;
    double largest = 0;
    for (const Line& line : lines)
        if (line.page == firstPage && (!(height > 0) || line.box.top < height / 2))
            largest = std::max(largest, line.fontSize);
    if (largest < kTitleScale * body) return lines.front().text;
    std::string title;
    bool inTitle = false;
    for (const Line& line : lines) {
        if (line.page != firstPage) break;
        const bool large = line.fontSize >= largest - 0.5 && (!(height > 0) || line.box.top < height / 2);
        if (large && !line.text.empty()) {
            title += (title.empty() ? "" : " ") + line.text;
            inTitle = true;
        } else if (inTitle) {
            break;
        }
    }
    return title;
}

}  // namespace

PdfText AssemblePdfText(const std::vector<PdfPage>& pages, const std::function<bool(std::string_view)>& isWord,
                        std::size_t maxTextBytes)
{
    std::vector<Line> lines;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        std::vector<Line> pageLines = InReadingOrder(PageLines(pages[page], page), pages[page].width);
        for (Line& line : pageLines) lines.push_back(std::move(line));
    }
    DropRunningLines(lines, pages);
    const std::vector<bool> paragraphStarts = ParagraphStarts(lines);
    JoinHyphenations(lines, paragraphStarts, isWord);

    PdfText result;
    bool paragraphEnded = false;  // a paragraph's first line may have moved up whole into the last
    for (std::size_t i = 0; i < lines.size(); ++i) {
        paragraphEnded = paragraphEnded || paragraphStarts[i];
        if (lines[i].text.empty()) continue;
        const std::string_view separator = result.text.empty() ? "" : paragraphEnded ? "\n\n" : "\n";
        paragraphEnded = false;
        if (result.text.size() + separator.size() + lines[i].text.size() > maxTextBytes)
            ThrowTextTooLarge(maxTextBytes);
        result.text += separator;
        result.text += lines[i].text;
    }
    result.title = Title(lines, pages);
    return result;
}
