#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The colours of a phrase's standing in a rendered page.
inline constexpr std::string_view kNewPhraseColour = "#FF0000";    ///< a keyphrase the thesaurus lacks
inline constexpr std::string_view kUserPhraseColour = "#007832";   ///< a phrase the user added
inline constexpr std::string_view kKnownPhraseColour = "#0000FF";  ///< a keyphrase the thesaurus knows

/// The phrases a rendering colours.
struct PagePhrases {
    std::vector<std::string> keyphrases;   ///< the document's keyphrases, in list order
    std::vector<std::string> known;        ///< those the thesaurus knows, in lower case
    std::vector<std::string> userPhrases;  ///< the phrases the user added to the document
};

/// How the text handed to the colouring is written into a page.
enum class TextKind {
    PlainText,  ///< every byte is text: '&', '<' and '>' are escaped, line feeds become "<br>\n"
    Html,       ///< markup stays as it is; only the text between the markup is coloured
};

/// Wraps every occurrence of every keyphrase and user phrase in a font tag of its colour and
/// returns the page text. A phrase matches whole words ignoring case: a word of the text may be
/// an inflected form of the phrase's word ("web pages" for "web page", "computing" for
/// "compute"), and a blank in the phrase stands for any run of white space, line ends included.
/// Where occurrences overlap, the longest one is coloured and the others not at all; a user
/// phrase takes its own colour, also where it is a keyphrase too. Nothing inside markup (tags,
/// comments, entity references, script and style contents) is ever matched.
std::string ColourPhrases(std::string_view text, TextKind kind, const PagePhrases& phrases);

/// The phrases of one page made ready for colouring once, so that a text page colours its many
/// sentences without lower-casing and indexing the phrases again for each one.
class CPhraseColourer {
public:
    explicit CPhraseColourer(const PagePhrases& phrases);
    ~CPhraseColourer();
    CPhraseColourer(CPhraseColourer&&) noexcept;
    CPhraseColourer& operator=(CPhraseColourer&&) noexcept;

    /// The same page as ColourPhrases(text, kind, phrases).
    std::string Colour(std::string_view text, TextKind kind) const;
    /// Whether the text belongs in a relevant-sentence page: any text when there is no keyphrase
    /// (or just one that starts with '<'), otherwise a text in which the colouring finds a
    /// keyphrase (a user phrase alone does not count).
    bool HoldsKeyphrase(std::string_view text) const;

private:
    struct Tables;
    std::unique_ptr<Tables> tables_;
};

/// A style sheet that marks each kind of coloured phrase with an underline of its own, so that
/// they differ without their colours: solid for a known phrase, dotted for a new one, double for
/// the user's.
std::string PhraseMarkStyle();

/// The legend over a document's text: the three kinds of phrase, each coloured and marked as the
/// page marks them.
std::string PhraseLegend();

/// Appends text to a page so that it shows as it is: '&', '<' and '>' escaped, each line feed
/// a line break ("<br>\n").
void AppendPageText(std::string& page, std::string_view text);
