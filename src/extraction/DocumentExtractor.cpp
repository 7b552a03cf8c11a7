/*
 * Turns a document into terms and phrase candidates, either whole or only where it matches query
 * words. In the full extraction ReadTerms cuts the text into pieces, ParseInto feeds them to the
 * one sentence parser and the candidate gatherer, and FinishExtract hands the result to the
 * pipeline. The matching extraction only fills the term list, for the caller to read. The
 * plain-text and HTML classes differ in how they choose between the two and in the units they test
 * against the query; Run clears the earlier results first.
 */
#include "extraction/DocumentExtractor.h"

#include "documents/ParagraphText.h"
#include "extraction/DocumentZones.h"
#include "extraction/TextSource.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "text/Characters.h"
#include "text/HtmlCharacterReferences.h"
#include "text/SentenceParser.h"

#include <algorithm>

bool IsHtmlDocument(std::string_view path)
{
    const auto dot = path.rfind('.');
    // Only the text after the last dot counts, so "page.html.txt" is plain text.
    const std::string_view extension = dot == std::string_view::npos ? path : path.substr(dot + 1);
    return EqualsIgnoringAsciiCase(extension, "htm") || EqualsIgnoringAsciiCase(extension, "html");
}

namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view part)
{
    // Plain ASCII is compared in place, which spares building two converted strings for each test;
    // anything else goes through MatchingForm on both sides.
    if (!IsAscii(text) || !IsAscii(part)) return MatchingForm(text).find(MatchingForm(part)) != std::string::npos;
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char a, char b) { return ToAsciiLower(a) == ToAsciiLower(b); }) != text.end();
}

bool ContainsEveryQueryWord(std::string_view text, const std::vector<std::string>& queryWords)
{
    // An empty list of query words is matched by any text here, whereas ContainsAnyQueryWord then
    // matches none.
    return std::all_of(queryWords.begin(), queryWords.end(),
                       [&](const std::string& word) { return ContainsIgnoringCase(text, word); });
}

bool ContainsAnyQueryWord(std::string_view text, const std::vector<std::string>& queryWords)
{
    return std::any_of(queryWords.begin(), queryWords.end(),
                       [&](const std::string& word) { return ContainsIgnoringCase(text, word); });
}

}  // namespace

// The query words are held by reference, so the caller's list must outlive the extractor. Indexing
// style 2 keeps its terms from the start, because its result is the term list.
CDocumentExtractor::CDocumentExtractor(ExtractionContext& context, std::string path,
                                       const std::vector<std::string>& queryWords, int level, int termStyle,
                                       int indexingStyle)
    : context_(context), path_(std::move(path)), queryWords_(queryWords), level_(level),
      indexingStyle_(indexingStyle), termStyle_(termStyle), keepTerms_(indexingStyle == 2),
      ranksLearned_(context.settings.RanksLearned()),
      candidates_(context.dictionary, context.settings.phraseLengthIndex, context.settings.MergesInflectedForms()),
      parser_(context.dictionary, context.taggerModel)
{
}

void CDocumentExtractor::ClearTerms()
{
    terms_.clear();
    candidates_.Clear();
}

std::optional<CTextSource> CDocumentExtractor::Read()
{
    DocumentText document = ReadDocumentText(path_, {context_.documentLimits, EnglishWordTest(context_.dictionary)});
    // Stored before the check, so that TellCannotOpen reports the reason of the latest reading.
    whyNotRead_ = std::move(document.whyNot);
    if (!document.text) return {};
    return CTextSource(std::move(*document.text));
}

std::optional<CTextSource> CDocumentExtractor::Open()
{
    auto source = Read();
    if (!source) TellCannotOpen();
    return source;
}

void CDocumentExtractor::TellCannotOpen() const
{
    context_.prompts.ShowMessage("Can't open :" + path_ + ": " + whyNotRead_);
}

bool CDocumentExtractor::ReadCandidates()
{
    const bool opened = ReadTerms();
    if (!opened) TellCannotOpen();
    return opened;
}

void CDocumentExtractor::FinishExtract(bool opened)
{
    // A document that cannot be opened is passed over: the user is told, the run goes on.
    if (opened)
        RunPipeline();
    else
        TellCannotOpen();
}

// Adds to the terms and candidates already held; a caller that reuses the extractor for a fresh
// reading needs ClearTerms first, as Run does.
bool CDocumentExtractor::ReadTerms()
{
    DocumentText document = ReadParsedText(path_, {context_.documentLimits, EnglishWordTest(context_.dictionary)});
    whyNotRead_ = std::move(document.whyNot);
    if (!document.text) return false;
    // Every ranking parses the same pieces, so that a heading never runs into the sentence after
    // it; only the learned ranking reads their zones.
    CTextSource source(std::move(*document.text));
    ForEachPiece(source, [&](std::string_view piece, unsigned zones) {
        // The zones have to be set before the piece is parsed, since the gatherer stamps them on
        // each phrase as it is added.
        candidates_.SetZones(zones);
        ParseInto(piece);
    });
    return true;
}

// Term style 1 puts single words into the term list whatever keepTerms_ says, and adds no
// candidates. Term style 2 adds noun phrases as candidates and keeps them as terms only on
// request. Any other style leaves both untouched.
void CDocumentExtractor::ParseInto(std::string_view text)
{
    if (termStyle_ == 1) {
        parser_.Parse(text, false);
        parser_.CollectWords(terms_);
    } else if (termStyle_ == 2) {
        parser_.Parse(text, true);
        const PhraseCandidates& chunked = parser_.Phrases();
        // Must run after the parse, whose words it reads, and before the loop, because
        // FoundByPattern searches the phrases it collects.
        if (ranksLearned_) AddPatternPhrases();
        for (std::size_t i = 0; i < chunked.phrases.size(); ++i) {
            // A noun phrase the patterns already supplied is left out of the candidates but still
            // goes into the term list.
            if (!FoundByPattern(chunked.bases[i])) candidates_.Add({chunked.phrases[i], chunked.tags[i]});
            if (keepTerms_) terms_.emplace_back(chunked.phrases[i]);
        }
    }
}

void CDocumentExtractor::AddPatternPhrases()
{
    patterns_.Collect(parser_.Words(), patternPhrases_);
    // The bounds tell whether a phrase starts or ends its run of words; the gatherer sums them
    // into wholeStarts and wholeEnds. Noun phrases added in ParseInto leave both at their default,
    // true.
    for (std::size_t i = 0; i < patternPhrases_.phrases.size(); ++i)
        candidates_.Add({patternPhrases_.phrases[i], patternPhrases_.tags[i],
                         (patterns_.Bounds(i) & CPatternPhrases::kStartsRun) != 0,
                         (patterns_.Bounds(i) & CPatternPhrases::kEndsRun) != 0});
}

bool CDocumentExtractor::FoundByPattern(std::string_view bases) const
{
    // A noun phrase the patterns found too is one occurrence, counted once.
    if (!ranksLearned_) return false;
    // Base forms are compared, not the words as written, so the two finds meet even where their
    // spelling in the text differs.
    const CTextList& found = patternPhrases_.bases;
    for (std::size_t i = 0; i < found.size(); ++i)
        if (EqualsIgnoreCase(found[i], bases)) return true;
    return false;
}

std::unique_ptr<CDocumentExtractor> MakeDocumentExtractor(ExtractionContext& context, const std::string& path,
                                                          const std::vector<std::string>& queryWords, int level,
                                                          int termStyle, int indexingStyle)
{
    if (IsHtmlDocument(path))
        return std::make_unique<CHtmlFileExtractor>(context, path, queryWords, level, termStyle, indexingStyle);
    return std::make_unique<CTextFileExtractor>(context, path, queryWords, level, termStyle, indexingStyle);
}

// Plain text ------------------------------------------------------------------------------------

void CTextFileExtractor::Run()
{
    // Style 1 goes on to the pipeline, style 2 stops at the term list, and any other style leaves
    // the lists empty.
    ClearTerms();
    if (indexingStyle_ == 1)
        Extract();
    else if (indexingStyle_ == 2)
        ExtractMatching();
}

// The level sets the unit that must hold every query word: 1 the whole document, 2 a line, 3 a
// sentence. Only matching units are parsed, and at level 1 that means every sentence. Any other
// level adds no terms.
void CTextFileExtractor::ExtractMatching()
{
    auto source = Open();
    if (!source) return;
    switch (level_) {
    case 1: {
        // Every query word must follow a space somewhere in the document.
        std::vector<bool> found(queryWords_.size(), false);
        while (!source->AtEnd()) {
            const std::string sentence = MatchingForm(source->ReadSentence());
            // A word once found stays found, so the query words may be spread over different
            // sentences.
            for (std::size_t i = 0; i < queryWords_.size(); ++i)
                found[i] = found[i] || sentence.find(" " + MatchingForm(queryWords_[i])) != std::string::npos;
        }
        if (std::find(found.begin(), found.end(), false) != found.end()) return;
        // The test has read the source to its end; without going back, the second pass would find
        // nothing to parse.
        source->Rewind();
        while (!source->AtEnd()) {
            const std::string_view sentence = source->ReadSentence();
            if (!sentence.empty()) ParseInto(sentence);
        }
        break;
    }
    case 2:
        while (!source->AtEnd()) {
            const std::string_view line = source->ReadLine();
            if (!line.empty() && ContainsEveryQueryWord(line, queryWords_)) ParseInto(line);
        }
        break;
    case 3:
        while (!source->AtEnd()) {
            const std::string_view sentence = source->ReadSentence();
            if (!sentence.empty() && ContainsEveryQueryWord(sentence, queryWords_)) ParseInto(sentence);
        }
        break;
    }
}

// HTML ------------------------------------------------------------------------------------------

bool CHtmlFileExtractor::FindBody(CTextSource& source)
{
    // On success the source stands right after the five characters, with the rest of the tag
    // unread; PassBodyTag reads that rest.
    while (!source.AtEnd()) {
        if (source.ReadChar() != '<') continue;
        std::string tag = "<";
        for (int i = 0; i < 4; ++i) tag.push_back(static_cast<char>(source.ReadChar()));
        if (EqualsIgnoringAsciiCase(tag, "<body")) return true;
    }
    return false;
}

bool CHtmlFileExtractor::PassBodyTag(CTextSource& source)
{
    if (!FindBody(source)) return false;
    // A negative value marks the end of the source, so a tag that is never closed ends the loop
    // too.
    for (int c = source.ReadChar(); c >= 0 && c != '>'; c = source.ReadChar()) {
    }
    return true;
}

namespace {

/// A tag that ends a paragraph: a line break, a paragraph's or heading's start or end, a table
/// cell's or list item's end. Only these exact spellings count.
bool IsBreakTag(std::string_view tag)
{
    static constexpr std::string_view kBreakTags[] = {"<br>",  "<p>",   "</p>",  "</td>", "</li>", "<h1>",
                                                      "</h1>", "<h2>",  "</h2>", "<h3>",  "</h3>", "<h4>",
                                                      "</h4>", "<h5>",  "</h5>", "<h6>",  "</h6>"};
    return std::any_of(std::begin(kBreakTags), std::end(kBreakTags),
                       [&](std::string_view breakTag) { return EqualsIgnoringAsciiCase(tag, breakTag); });
}

}  // namespace

// A tag is collected as it is read and judged only when the next character outside a tag arrives.
// In "one<br>two" the "t" finds "<br>", is given back, and "one" is returned; the next call starts
// with an empty tag and takes the "t" as text. Text that directly follows an opening "<p>"
// therefore yields an empty paragraph first, which ExtractMatching skips.
std::string CHtmlFileExtractor::ReadParagraph(CTextSource& source)
{
    std::string paragraph;
    std::string tag;
    bool inTag = false;
    for (int c = source.ReadChar(); c >= 0; c = source.ReadChar()) {
        const char ch = static_cast<char>(c);
        if (ch == '<') {
            tag = "<";
            inTag = true;
        } else if (ch == '>') {
            tag += '>';
            inTag = false;
        } else if (inTag) {
            tag += ch;
        } else if (IsBreakTag(tag)) {
            source.Unread();  // the first character of the next paragraph
            break;
        } else {
            // Of a run of blanks and line ends only the first is kept, and none at the start of
            // the paragraph. "a", a line feed, two blanks and "b" become "a", the line feed and
            // "b", and the replacement after the loop turns that into "a b".
            const bool lineSpace = ch == ' ' || ch == '\r' || ch == '\n';
            const bool afterSpace = paragraph.empty() || paragraph.back() == ' ' || paragraph.back() == '\r' ||
                                    paragraph.back() == '\n';
            if (!(lineSpace && afterSpace)) paragraph += ch;
        }
    }
    std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
    // The loop drops only leading blanks and line ends; this removes other leading white space,
    // such as tabs.
    const auto first = std::find_if_not(paragraph.begin(), paragraph.end(), IsWhiteSpace);
    paragraph.erase(paragraph.begin(), first);
    return paragraph;
}

// References are decoded after the tags are gone, so that an escaped "&lt;p&gt;" stays text and
// does not end a paragraph.
void CHtmlFileExtractor::ReadParagraphs(CTextSource& source, CParagraphText& text)
{
    while (!source.AtEnd()) text.AddParagraph(DecodeCharacterReferences(ReadParagraph(source)));
}

// Indexing style 2 at level 1 takes the full extraction here, pipeline included, and does not look
// at the query words.
void CHtmlFileExtractor::Run()
{
    ClearTerms();
    if (indexingStyle_ == 1 || (indexingStyle_ == 2 && level_ == 1))
        Extract();
    else if (indexingStyle_ == 2)
        ExtractMatching();
}

void CHtmlFileExtractor::ExtractMatching()
{
    auto source = Open();
    if (!source) return;
    // A page without a body leaves the source at its end, so the loop does not run.
    FindBody(*source);
    while (!source->AtEnd()) {
        const std::string paragraph = DecodeCharacterReferences(ReadParagraph(*source));
        // One query word is enough for a paragraph, whereas the plain-text levels ask for all of
        // them. With no query words nothing is parsed.
        if (!paragraph.empty() && ContainsAnyQueryWord(paragraph, queryWords_)) ParseInto(paragraph);
    }
}
