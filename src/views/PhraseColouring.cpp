#include "views/PhraseColouring.h"

#include <algorithm>
#include <cstdint>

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

/// A font tag to put before the byte at `position` of the text.
struct TagInsertion {
    std::size_t position;
    std::uint32_t order;  ///< when it was inserted, counting every tag of the page
    bool opening;
    std::string_view colour;  ///< opening tags only
};

/// The order of tags at one position that inserting them one by one gives: a closing tag goes in
/// front of every tag already there (it follows its phrase's last byte at once), an opening tag
/// behind all of them (it precedes its phrase's first byte at once). So closings come first, the
/// latest one first; openings follow, the earliest one first.
bool PrintsBefore(const TagInsertion& a, const TagInsertion& b)
{
    if (a.position != b.position) return a.position < b.position;
    if (a.opening != b.opening) return !a.opening;
    return a.opening ? a.order < b.order : a.order > b.order;
}

void AppendTag(std::string& page, const TagInsertion& tag)
{
    if (tag.opening) {
        page += "<font color=\"";
        page += tag.colour;
        page += "\">";
    } else {
        page += "</font>";
    }
}

/// A phrase of the list with the colour it is wrapped in; list entries equal ignoring case share
/// one pattern.
struct ColouringPass {
    std::uint32_t pattern;
    std::string_view colour;
};

}  // namespace

/// The phrases lower-cased and indexed by their first two bytes, so that one scan of a text finds
/// where each of them occurs.
struct CPhraseColourer::Tables {
    std::vector<std::string> patterns;       ///< distinct, lower case, not empty
    std::vector<ColouringPass> passes;       ///< keyphrases in list order, then user phrases
    std::vector<std::uint32_t> bucketStart;  ///< per bucket of first two bytes: where its patterns begin
    std::vector<std::uint32_t> bucketPatterns;

    static constexpr std::size_t kBuckets = 64 * 64;

    /// Six bits of each byte, in which the lower-case letters all differ.
    static std::size_t Bucket(char first, char second)
    {
        return (static_cast<std::size_t>(static_cast<unsigned char>(first)) & 63) << 6 |
               (static_cast<unsigned char>(second) & 63);
    }

    void Add(std::string_view phrase, std::string_view colour)
    {
        if (phrase.empty()) return;
        const std::string lower = ToLowerKeepingOffsets(phrase);
        auto found = std::find(patterns.begin(), patterns.end(), lower);
        if (found == patterns.end()) found = patterns.insert(found, lower);
        passes.push_back({static_cast<std::uint32_t>(found - patterns.begin()), colour});
    }

    void Index()
    {
        // A one-byte pattern is filed under every bucket its first byte begins.
        const auto forEachBucket = [&](std::uint32_t p, auto&& action) {
            const std::string& pattern = patterns[p];
            if (pattern.size() > 1) {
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

    /// Where each pattern occurs in the text, overlapping occurrences too: for pattern p, the
    /// positions [starts[p], starts[p + 1]) of the result, in increasing order.
    void Occurrences(std::string_view lowerText, std::vector<std::size_t>& starts,
                     std::vector<std::size_t>& positions) const
    {
        std::vector<std::pair<std::uint32_t, std::size_t>> found;  // (pattern, position)
        const std::size_t size = lowerText.size();
        const auto consider = [&](std::uint32_t p, std::size_t at) {
            const std::string& pattern = patterns[p];
            if (pattern.size() <= size - at && lowerText.compare(at, pattern.size(), pattern) == 0)
                found.emplace_back(p, at);
        };
        for (std::size_t at = 0; at + 1 < size; ++at) {
            const std::size_t bucket = Bucket(lowerText[at], lowerText[at + 1]);
            for (std::uint32_t k = bucketStart[bucket]; k < bucketStart[bucket + 1]; ++k)
                consider(bucketPatterns[k], at);
        }
        if (size > 0)
            for (std::uint32_t p = 0; p < patterns.size(); ++p)
                if (patterns[p].size() == 1) consider(p, size - 1);

        // Grouped by pattern, keeping each pattern's positions in order.
        starts.assign(patterns.size() + 1, 0);
        for (const auto& occurrence : found) ++starts[occurrence.first + 1];
        for (std::size_t p = 1; p < starts.size(); ++p) starts[p] += starts[p - 1];
        positions.resize(found.size());
        std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
        for (const auto& occurrence : found) positions[next[occurrence.first]++] = occurrence.second;
    }
};

CPhraseColourer::CPhraseColourer(const PagePhrases& phrases) : tables_(std::make_unique<Tables>())
{
    std::vector<std::string> known;
    known.reserve(phrases.known.size());
    for (const auto& phrase : phrases.known) known.push_back(MatchingForm(phrase));
    for (const auto& phrase : phrases.keyphrases) {
        const bool isKnown = std::find(known.begin(), known.end(), MatchingForm(phrase)) != known.end();
        tables_->Add(phrase, isKnown ? kKnownPhraseColour : kNewPhraseColour);
    }
    for (const auto& phrase : phrases.userPhrases) tables_->Add(phrase, kUserPhraseColour);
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
    std::vector<std::size_t> starts;
    std::vector<std::size_t> positions;
    tables_->Occurrences(lowerText, starts, positions);

    // Each pass takes its phrase's occurrences from left to right; the next one it may take
    // starts where the last one taken ends, as a search resumed after the closing tag would.
    std::vector<char> tagAt(text.size() + 1, 0);
    const auto whollyText = [&](std::size_t start, std::size_t end) {
        // An earlier tag strictly inside would stand between the phrase's letters.
        for (std::size_t i = start + 1; i < end; ++i)
            if (tagAt[i]) return false;
        if (!markup.empty())
            for (std::size_t i = start; i < end; ++i)
                if (markup[i]) return false;
        return true;
    };
    std::vector<TagInsertion> tags;
    std::uint32_t order = 0;
    for (const ColouringPass& pass : tables_->passes) {
        const std::size_t length = tables_->patterns[pass.pattern].size();
        std::size_t from = 0;
        for (std::size_t k = starts[pass.pattern]; k < starts[pass.pattern + 1]; ++k) {
            const std::size_t start = positions[k];
            if (start < from || !whollyText(start, start + length)) continue;
            const std::size_t end = start + length;
            tags.push_back({start, order++, true, pass.colour});
            tags.push_back({end, order++, false, {}});
            tagAt[start] = tagAt[end] = 1;
            from = end;
        }
    }
    std::sort(tags.begin(), tags.end(), PrintsBefore);

    std::string page;
    page.reserve(text.size() + text.size() / 8 + tags.size() * 16);
    std::size_t written = 0;
    const auto appendText = [&](std::size_t upTo) {
        if (kind == TextKind::PlainText)
            AppendPageText(page, text.substr(written, upTo - written));
        else
            page.append(text.substr(written, upTo - written));
        written = upTo;
    };
    for (const TagInsertion& tag : tags) {
        appendText(tag.position);
        AppendTag(page, tag);
    }
    appendText(text.size());
    return page;
}

std::string ColourPhrases(std::string_view text, TextKind kind, const PagePhrases& phrases)
{
    return CPhraseColourer(phrases).Colour(text, kind);
}

bool IsRelevant(std::string_view text, const std::vector<std::string>& keyphrases)
{
    if (keyphrases.empty() || (keyphrases.size() == 1 && keyphrases[0].starts_with('<'))) return true;
    if (text.empty()) return false;
    const std::string lowerText = ToLowerKeepingOffsets(text);
    std::string lowerPhrase;  // one buffer for all of them: this is asked of every sentence of a page
    return std::any_of(keyphrases.begin(), keyphrases.end(), [&](const std::string& phrase) {
        if (IsAscii(phrase)) {
            lowerPhrase.assign(phrase);
            for (char& c : lowerPhrase) c = ToAsciiLower(c);
        } else {
            lowerPhrase = ToLowerKeepingOffsets(phrase);
        }
        return lowerText.find(lowerPhrase) != std::string::npos;
    });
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
