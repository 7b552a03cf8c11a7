#pragma once

#include "extraction/KeyphrasePipeline.h"
#include "text/PatternPhrases.h"
#include "text/SentenceParser.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CParagraphText;
class CTextSource;

/// Whether a path names an HTML document: the text after its last '.' (the whole path when it has
/// none) is "htm" or "html" in any case. Anything else is read as plain text.
bool IsHtmlDocument(std::string_view path);

/// What the two document extractors share: their settings, the term list they collect and the
/// way a piece of text becomes terms.
class CDocumentExtractor {
public:
    /// `queryWords` (not owned, may be empty) are the terms of matching-query indexing.
    CDocumentExtractor(ExtractionContext& context, std::string path, const std::vector<std::string>& queryWords,
                       int level, int termStyle, int indexingStyle);
    virtual ~CDocumentExtractor() = default;

    /// Empties the term list and runs the extraction the indexing style asks for.
    virtual void Run() = 0;
    /// The full extraction: terms, pipeline, keyphrase file.
    void Extract() { FinishExtract(ReadTerms()); }
    /// Reads the whole document as the full extraction does, for its Candidates; false when it
    /// cannot be opened (the user has been told).
    bool ReadCandidates();
    /// Reads the document as the full extraction does (ReadParsedText, sentence by sentence),
    /// without telling the user anything: it touches nothing shared with other documents, so it
    /// may run on a worker thread. What the pipeline weighs is kept as candidate statistics; the
    /// terms themselves only when asked for (KeepTerms), so that the memory a document needs does
    /// not grow with its length. False when the document cannot be read.
    bool ReadTerms();
    /// Makes ReadTerms fill the term list too, for a caller that reads Terms().
    void KeepTerms() { keepTerms_ = true; }
    /// The rest of the full extraction after ReadTerms: the pipeline, or telling the user the
    /// document cannot be opened (it is then passed over and the run goes on).
    void FinishExtract(bool opened);
    /// Fills the term list with the terms of the text matching the query; the caller reads it.
    virtual void ExtractMatching() = 0;

    const std::vector<std::string>& Terms() const { return terms_; }
    /// The candidates of what was read, as the pipeline receives them.
    std::vector<Candidate> Candidates() const { return candidates_.Candidates(); }

protected:
    /// The document's text as ReadDocumentText reads it, or nothing when it cannot be opened
    /// (whyNotRead_ then says why).
    std::optional<CTextSource> Read();
    /// The document's text, or nothing after telling the user it cannot be opened.
    std::optional<CTextSource> Open();
    void TellCannotOpen() const;
    /// Single words (term style 1) or noun phrases (term style 2) of one piece of text, into the terms.
    void ParseInto(std::string_view text);
    /// Adds the word sequences of the sentence just parsed that have a keyphrase's form.
    void AddPatternPhrases();
    /// Whether the pattern phrases of the sentence just parsed hold a phrase of these base forms.
    bool FoundByPattern(std::string_view bases) const;
    void RunPipeline() { RunKeyphrasePipeline(context_, candidates_.Candidates(), path_); }
    /// Starts the terms and candidates of a new reading.
    void ClearTerms();

    ExtractionContext& context_;
    std::vector<std::string> terms_;
    std::string path_;
    const std::vector<std::string>& queryWords_;
    int level_;
    int indexingStyle_;
    int termStyle_;
    bool keepTerms_;
    bool ranksLearned_;  ///< the learned ranking reads the document: wider candidates, zones
    CCandidateGatherer candidates_;  ///< the noun phrases read, for the pipeline
    std::string whyNotRead_;
    CSentenceParser parser_;      ///< reused for every piece of the document
    CPatternPhrases patterns_;     ///< the learned ranking's wider candidates
    PhraseCandidates patternPhrases_;  ///< of the sentence just parsed
};

/// The extractor of a document: an HTML one (IsHtmlDocument) or a plain-text one.
std::unique_ptr<CDocumentExtractor> MakeDocumentExtractor(ExtractionContext& context, const std::string& path,
                                                          const std::vector<std::string>& queryWords, int level,
                                                          int termStyle, int indexingStyle);

/// Extracts a plain-text document sentence by sentence.
class CTextFileExtractor final : public CDocumentExtractor {
public:
    using CDocumentExtractor::CDocumentExtractor;
    void Run() override;
    void ExtractMatching() override;
};

/// Extracts an HTML page paragraph by paragraph from its body, dropping all markup. A page that
/// turns out to be a PDF, office or EPUB file (a downloaded full text) is read as its text.
class CHtmlFileExtractor final : public CDocumentExtractor {
public:
    using CDocumentExtractor::CDocumentExtractor;
    void Run() override;
    void ExtractMatching() override;

    /// Reads up to and including "<body" (five characters compared ignoring case); false at the end.
    static bool FindBody(CTextSource& source);
    /// Reads past "<body" and the rest of its tag; false, at the end, when the page has no body.
    static bool PassBodyTag(CTextSource& source);
    /// The text outside tags up to the next break tag (<br>, <p>, </p>, </td>, </li>, and a
    /// heading's tags, <h1> to </h6>).
    static std::string ReadParagraph(CTextSource& source);
    /// Adds the paragraphs from the source's position on (ReadParagraph), character references
    /// decoded, to `text`.
    static void ReadParagraphs(CTextSource& source, CParagraphText& text);
};
