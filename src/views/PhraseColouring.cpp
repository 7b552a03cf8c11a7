#include "views/PhraseColouring.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "text/Characters.h"

namespace {

constexpr std::string_view kRawTextElements[] = {"script", "style", "title", "textarea"};

/// Where a tag that starts at `start` (a '<') ends: just past its '>', or the end of the page. A '>'
/// inside a quoted attribute value does not end it.
std::size_t TagEnd(std::string_view html, std::size_t start)
{
    std::size_t i = start + 1;
    while (i < html.size() && html[i] != '>') {
        if (html[i++] != '=') continue;
        while (i < html.size() && IsWhiteSpace(html[i])) ++i;
        if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
            const std::size_t close = html.find(html[i], i + 1);
            i = close == std::string_view::npos ? html.size() : close + 1;
        }
    }
    return std::min(i + 1, html.size());
}

/// The raw-text element a tag opens ("script", ...), or empty: their contents are not markup the
/// browser renders, so a font tag put there would show as text or break the script.
std::string_view RawTextElement(std::string_view lowerHtml, std::size_t tagStart)
{
    std::size_t end = tagStart + 1;
    while (end < lowerHtml.size() && IsAsciiLetterOrDigit(lowerHtml[end])) ++end;
    const std::string_view name = lowerHtml.substr(tagStart + 1, end - tagStart - 1);
    if (end < lowerHtml.size() && !IsWhiteSpace(lowerHtml[end]) && lowerHtml[end] != '/' && lowerHtml[end] != '>')
        return {};
    for (std::string_view element : kRawTextElements)
        if (name == element) return element;
    return {};
}

/// Where the contents of a raw-text element end: at its closing tag, or the end of the page.
std::size_t RawTextEnd(std::string_view lowerHtml, std::size_t from, std::string_view element)
{
    const std::string closing = "</" + std::string(element);
    for (std::size_t at = lowerHtml.find(closing, from); at != std::string_view::npos;
         at = lowerHtml.find(closing, at + 1)) {
        const std::size_t after = at + closing.size();
        if (after == lowerHtml.size() || IsWhiteSpace(lowerHtml[after]) || lowerHtml[after] == '/' ||
            lowerHtml[after] == '>')
            return at;
    }
    return lowerHtml.size();
}

/// One byte per byte of the page, set where the byte belongs to markup: tags, comments, entity
/// references and the contents of raw-text elements. A '<' that starts nothing ("a < b") is text.
std::string MarkupMask(std::string_view lowerHtml)
{
    std::string markup(lowerHtml.size(), 0);
    const auto mark = [&](std::size_t from, std::size_t to) {
        std::fill(markup.begin() + static_cast<std::ptrdiff_t>(from), markup.begin() + static_cast<std::ptrdiff_t>(to),
                  1);
    };
    std::size_t i = 0;
    while (i < lowerHtml.size()) {
        const char c = lowerHtml[i];
        if (c == '<' && lowerHtml.substr(i, 4) == "<!--") {
            // "<!-->" and "<!--->" close at once, as browsers read them.
            const std::size_t close = lowerHtml.find("-->", i + 2);
            const std::size_t end = close == std::string_view::npos ? lowerHtml.size() : close + 3;
            mark(i, end);
            i = end;
        } else if (c == '<' && i + 1 < lowerHtml.size() &&
                   (IsAsciiLetter(lowerHtml[i + 1]) || lowerHtml[i + 1] == '/' || lowerHtml[i + 1] == '!' ||
                    lowerHtml[i + 1] == '?')) {
            std::size_t end = TagEnd(lowerHtml, i);
            if (const std::string_view element = RawTextElement(lowerHtml, i); !element.empty())
                end = RawTextEnd(lowerHtml, end, element);
            mark(i, end);
            i = end;
        } else if (c == '&') {
            std::size_t end = i + 1;
            while (end < lowerHtml.size() && (IsAsciiLetterOrDigit(lowerHtml[end]) || lowerHtml[end] == '#')) ++end;
            if (end > i + 1 && end < lowerHtml.size() && lowerHtml[end] == ';') {
                mark(i, end + 1);
                i = end + 1;
            } else {
                ++i;  // "AT&T": an ampersand that starts no reference is text
            }
        } else {
            ++i;
        }
    }
    return markup;
}

/// How many bytes the word (letters and digits) starting at `at` takes; 0 when none starts there.
std::size_t WordLength(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size()) {
        if (IsAscii(text[end])) {
            if (!IsAsciiLetterOrDigit(text[end])) break;
            ++end;
            continue;
        }
        const Character c = FirstCharacter(text.substr(end));
        if (!IsLetterOrDigit(c.code)) break;
        end += c.size;
    }
    return end - at;
}

/// Whether a word ends just before `at`, so that a word starting there would start inside it.
bool FollowsWord(std::string_view text, std::size_t at)
{
    return at > 0 && IsLetterOrDigit(LastCharacter(text.substr(0, at)).code);
}

/// How many bytes the run of white space starting at `at` takes, spaces beyond ASCII (the
/// no-break space) included.
std::size_t WhiteSpaceLength(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size()) {
        if (IsWhiteSpace(text[end])) {
            ++end;
            continue;
        }
        if (IsAscii(text[end])) break;
        const Character c = FirstCharacter(text.substr(end));
        if (!IsSpaceBeyondAscii(c.code)) break;
        end += c.size;
    }
    return end - at;
}

bool IsAsciiConsonant(char c)
{
    return IsAsciiLetter(c) && std::string_view("aeiou").find(c) == std::string_view::npos;
}

/// Whether a word of the text is the phrase's word or a regular English inflection of it: a
/// plural or third person ("pages", "classes", "queries"), a past ("filtered", "used",
/// "mapped") or a present participle ("filtering", "computing", "mapping"). Keyphrases carry
/// their words' base forms, while the document has the words as written. Both in lower case.
bool IsInflectedForm(std::string_view word, std::string_view base)
{
    if (word == base) return true;
    if (base.size() < 2 || word.size() <= base.size()) return false;
    const char last = base.back();
    if (word.starts_with(base)) {
        const std::string_view ending = word.substr(base.size());
        if (ending == "s" || ending == "es" || ending == "ed" || ending == "ing") return true;
        if (last == 'e' && ending == "d") return true;
        if (IsAsciiConsonant(last) && ending.front() == last && (ending.substr(1) == "ed" || ending.substr(1) == "ing"))
            return true;
    }
    // Only the last letter of a longer word changes, so a word's first two bytes stay as they are.
    const std::string_view stem = base.substr(0, base.size() - 1);
    if (base.size() < 3 || !word.starts_with(stem)) return false;
    const std::string_view ending = word.substr(stem.size());
    if (last == 'e') return ending == "ing";
    return last == 'y' && IsAsciiConsonant(stem.back()) && (ending == "ies" || ending == "ied");
}

/// Where an occurrence of the pattern that starts at `at` of the lower-case text ends, or npos
/// when none starts there. A word of the pattern takes a whole word of the text; a blank of the
/// pattern takes a run of white space; any other byte itself.
std::size_t OccurrenceEnd(std::string_view lowerText, std::size_t at, std::string_view pattern)
{
    std::size_t p = 0;
    std::size_t t = at;
    while (p < pattern.size()) {
        if (pattern[p] == ' ') {
            const std::size_t spaces = WhiteSpaceLength(lowerText, t);
            if (spaces == 0) return std::string_view::npos;
            t += spaces;
            ++p;
        } else if (const std::size_t patternWord = WordLength(pattern, p); patternWord > 0) {
            // Every form of the word begins with it, short of its last letter when it is longer:
            // most places the scan tries fail here, before the text's word is measured.
            std::size_t stem = patternWord >= 3 ? patternWord - 1 : patternWord;
            while (stem < patternWord && (static_cast<unsigned char>(pattern[p + stem]) & 0xC0) == 0x80) --stem;
            if (lowerText.compare(t, stem, pattern, p, stem) != 0) return std::string_view::npos;
            const std::size_t textWord = stem + WordLength(lowerText, t + stem);
            if (!IsInflectedForm(lowerText.substr(t, textWord), pattern.substr(p, patternWord)))
                return std::string_view::npos;
            t += textWord;
            p += patternWord;
        } else {
            if (t >= lowerText.size() || lowerText[t] != pattern[p]) return std::string_view::npos;
            ++t;
            ++p;
        }
    }
    return t;
}

/// The lower-case phrase with each run of white space as one blank, none at its ends.
std::string PatternOf(std::string_view phrase)
{
    const std::string lower = ToLowerKeepingOffsets(TrimWhiteSpace(phrase));
    std::string pattern;
    pattern.reserve(lower.size());
    for (const char c : lower) {
        if (!IsWhiteSpace(c))
            pattern += c;
        else if (pattern.back() != ' ')
            pattern += ' ';
    }
    return pattern;
}

/// Where a phrase occurs in a text, in bytes of the text.
struct Occurrence {
    std::size_t start;
    std::size_t end;
    std::uint32_t pattern;
};

void AppendOpeningTag(std::string& page, std::string_view colour)
{
    page += "<font color=\"";
    page += colour;
    page += "\">";
}

}  // namespace

/// The phrases as patterns, each with its colour, indexed by their first two bytes, so that one
/// scan of a text finds where each of them occurs.
struct CPhraseColourer::Tables {
    std::vector<std::string> patterns;       ///< distinct, not empty (PatternOf)
    std::vector<std::string_view> colours;   ///< per pattern
    std::vector<bool> keyphrase;             ///< per pattern: it is one of the keyphrases
    std::vector<bool> startsWithWord;        ///< per pattern: it starts with a letter or digit
    bool everyTextRelevant = false;          ///< no keyphrase, or just one that starts with '<'
    std::vector<std::uint32_t> bucketStart;  ///< per bucket of first two bytes: where its patterns begin
    std::vector<std::uint32_t> bucketPatterns;

    static constexpr std::size_t kBuckets = 64 * 64;

    /// Six bits of each byte, in which the lower-case letters all differ.
    static std::size_t Bucket(char first, char second)
    {
        return (static_cast<std::size_t>(static_cast<unsigned char>(first)) & 63) << 6 |
               (static_cast<unsigned char>(second) & 63);
    }

    /// A phrase listed again keeps its first colour, unless it comes back as a user phrase.
    void Add(std::string_view phrase, std::string_view colour, bool isKeyphrase)
    {
        std::string pattern = PatternOf(phrase);
        if (pattern.empty()) return;
        const auto found = std::find(patterns.begin(), patterns.end(), pattern);
        if (found == patterns.end()) {
            startsWithWord.push_back(WordLength(pattern, 0) > 0);
            patterns.push_back(std::move(pattern));
            colours.push_back(colour);
            keyphrase.push_back(isKeyphrase);
            return;
        }
        const auto p = static_cast<std::size_t>(found - patterns.begin());
        if (colour == kUserPhraseColour) colours[p] = colour;
        keyphrase[p] = keyphrase[p] || isKeyphrase;
    }

    void Index()
    {
        // A pattern whose second byte is a blank, which the text may write as any white space,
        // or that has one byte only, is filed under every bucket its first byte begins.
        const auto forEachBucket = [&](std::uint32_t p, auto&& action) {
            const std::string& pattern = patterns[p];
            if (pattern.size() > 1 && pattern[1] != ' ') {
                action(Bucket(pattern[0], pattern[1]));
            } else {
                for (int next = 0; next < 64; ++next) action(Bucket(pattern[0], static_cast<char>(next)));
            }
        };
        bucketStart.assign(kBuckets + 1, 0);
        for (std::uint32_t p = 0; p < patterns.size(); ++p)
            forEachBucket(p, [&](std::size_t bucket) { ++bucketStart[bucket + 1]; });
        for (std::size_t bucket = 1; bucket <= kBuckets; ++bucket) bucketStart[bucket] += bucketStart[bucket - 1];
        bucketPatterns.resize(bucketStart.back());
        std::vector<std::uint32_t> next(bucketStart.begin(), bucketStart.end() - 1);
        for (std::uint32_t p = 0; p < patterns.size(); ++p)
            forEachBucket(p, [&](std::size_t bucket) { bucketPatterns[next[bucket]++] = p; });
    }

    /// Every occurrence of every pattern in the lower-case text, overlapping ones too, that lies
    /// wholly outside the markup (when a markup mask is given), in the order they start.
    std::vector<Occurrence> Occurrences(std::string_view lowerText, const std::string& markup) const
    {
        std::vector<Occurrence> found;
        const std::size_t size = lowerText.size();
        const auto consider = [&](std::uint32_t p, std::size_t at, bool insideWord) {
            if (startsWithWord[p] && insideWord) return;
            const std::size_t end = OccurrenceEnd(lowerText, at, patterns[p]);
            if (end == std::string_view::npos) return;
            if (!markup.empty() && std::find(markup.begin() + static_cast<std::ptrdiff_t>(at),
                                             markup.begin() + static_cast<std::ptrdiff_t>(end),
                                             1) != markup.begin() + static_cast<std::ptrdiff_t>(end))
                return;
            found.push_back({at, end, p});
        };
        for (std::size_t at = 0; at + 1 < size; ++at) {
            const std::size_t bucket = Bucket(lowerText[at], lowerText[at + 1]);
            if (bucketStart[bucket] == bucketStart[bucket + 1]) continue;
            const bool insideWord = FollowsWord(lowerText, at);
            for (std::uint32_t k = bucketStart[bucket]; k < bucketStart[bucket + 1]; ++k)
                consider(bucketPatterns[k], at, insideWord);
        }
        if (size > 0)
            for (std::uint32_t p = 0; p < patterns.size(); ++p)
                if (patterns[p].size() == 1) consider(p, size - 1, FollowsWord(lowerText, size - 1));
        return found;
    }

    /// The occurrences to colour, in the order they start: where occurrences overlap, the one
    /// covering more of the text wins; between equally long ones the longer phrase, then the
    /// one further left, then the one listed first.
    std::vector<Occurrence> Coloured(std::vector<Occurrence> found) const
    {
        std::sort(found.begin(), found.end(), [&](const Occurrence& a, const Occurrence& b) {
            if (a.end - a.start != b.end - b.start) return a.end - a.start > b.end - b.start;
            if (patterns[a.pattern].size() != patterns[b.pattern].size())
                return patterns[a.pattern].size() > patterns[b.pattern].size();
            if (a.start != b.start) return a.start < b.start;
            return a.pattern < b.pattern;
        });
        std::vector<Occurrence> coloured;  // in the order they start, none overlapping another
        for (const Occurrence& occurrence : found) {
            const auto next =
                std::lower_bound(coloured.begin(), coloured.end(), occurrence.start,
                                 [](const Occurrence& kept, std::size_t start) { return kept.start < start; });
            if (next != coloured.end() && next->start < occurrence.end) continue;
            if (next != coloured.begin() && std::prev(next)->end > occurrence.start) continue;
            coloured.insert(next, occurrence);
        }
        return coloured;
    }
};

CPhraseColourer::CPhraseColourer(const PagePhrases& phrases) : tables_(std::make_unique<Tables>())
{
    std::vector<std::string> known;
    known.reserve(phrases.known.size());
    for (const auto& phrase : phrases.known) known.push_back(MatchingForm(phrase));
    for (const auto& phrase : phrases.keyphrases) {
        const bool isKnown = std::find(known.begin(), known.end(), MatchingForm(phrase)) != known.end();
        tables_->Add(phrase, isKnown ? kKnownPhraseColour : kNewPhraseColour, true);
    }
    for (const auto& phrase : phrases.userPhrases) tables_->Add(phrase, kUserPhraseColour, false);
    tables_->everyTextRelevant =
        phrases.keyphrases.empty() || (phrases.keyphrases.size() == 1 && phrases.keyphrases[0].starts_with('<'));
    tables_->Index();
}

CPhraseColourer::~CPhraseColourer() = default;
CPhraseColourer::CPhraseColourer(CPhraseColourer&&) noexcept = default;
CPhraseColourer& CPhraseColourer::operator=(CPhraseColourer&&) noexcept = default;

std::string CPhraseColourer::Colour(std::string_view text, TextKind kind) const
{
    const std::string lowerText = ToLowerKeepingOffsets(text);
    std::string markup;
    if (kind == TextKind::Html) markup = MarkupMask(lowerText);
    const std::vector<Occurrence> coloured = tables_->Coloured(tables_->Occurrences(lowerText, markup));

    std::string page;
    page.reserve(text.size() + text.size() / 8 + coloured.size() * 32);
    std::size_t written = 0;
    const auto appendText = [&](std::size_t upTo) {
        if (kind == TextKind::PlainText)
            AppendPageText(page, text.substr(written, upTo - written));
        else
            page.append(text.substr(written, upTo - written));
        written = upTo;
    };
    for (const Occurrence& occurrence : coloured) {
        appendText(occurrence.start);
        AppendOpeningTag(page, tables_->colours[occurrence.pattern]);
        appendText(occurrence.end);
        page += "</font>";
    }
    appendText(text.size());
    return page;
}

bool CPhraseColourer::HoldsKeyphrase(std::string_view text) const
{
    if (tables_->everyTextRelevant) return true;
    const std::vector<Occurrence> found = tables_->Occurrences(ToLowerKeepingOffsets(text), {});
    return std::any_of(found.begin(), found.end(),
                       [&](const Occurrence& occurrence) { return tables_->keyphrase[occurrence.pattern]; });
}

std::string ColourPhrases(std::string_view text, TextKind kind, const PagePhrases& phrases)
{
    return CPhraseColourer(phrases).Colour(text, kind);
}

void AppendPageText(std::string& page, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
            case '&':
                page += "&amp;";
                break;
            case '<':
                page += "&lt;";
                break;
            case '>':
                page += "&gt;";
                break;
            case '\n':
                page += "<br>\n";
                break;
            default:
                page += c;
        }
    }
}

std::string PhraseMarkStyle()
{
    std::string style = "<style>";
    const std::pair<std::string_view, std::string_view> marks[] = {
        {kKnownPhraseColour, "solid"}, {kNewPhraseColour, "dotted"}, {kUserPhraseColour, "double"}};
    for (const auto& [colour, line] : marks) {
        style += "font[color=\"";
        style += colour;
        style += "\"]{text-decoration:underline;text-decoration-style:";
        style += line;
        style += "}";
    }
    return style += "</style>\n";
}

std::string PhraseLegend()
{
    std::string legend = "<p><small>Keyphrases: ";
    const std::pair<std::string_view, std::string_view> kinds[] = {
        {kKnownPhraseColour, "known to the thesaurus"}, {kNewPhraseColour, "new"}, {kUserPhraseColour, "added by you"}};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        if (i > 0) legend += " &middot; ";
        legend += "<font color=\"";
        legend += kinds[i].first;
        legend += "\">";
        legend += kinds[i].second;
        legend += "</font>";
    }
    return legend += "</small></p>";
}
