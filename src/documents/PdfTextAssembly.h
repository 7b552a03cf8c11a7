#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// A word on a PDF page as the PDF library places it: its text (UTF-8), its box in points from the
/// page's top left corner, its font size, and whether the file puts a space after it.
struct PdfWord {
    std::string text;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double fontSize = 0;
    bool spaceAfter = true;
};

/// One page's words, in any order, and its size in points.
struct PdfPage {
    double width = 0;
    double height = 0;
    std::vector<PdfWord> words;
};

/// A PDF's text as the analysis reads it, and the title its first page shows.
struct PdfText {
    std::string text;
    std::string title;
};

/// Puts the words of a PDF's pages into reading order and cleans up what page layout adds:
/// - words on one baseline and close together form a line; a page whose lines leave a gutter free
///   down its middle is read column by column, lines spanning both columns (a title, a wide figure
///   caption) in their place between them;
/// - a line repeated at the same place in the top or bottom margin of at least half the pages (a
///   running header or footer; digits count as one, so page numbers repeat) is dropped, and so is
///   a lone page number in a margin;
/// - a word hyphenated at a line end is joined when the joined word is an English word (`isWord`,
///   may be empty) or occurs elsewhere in the document; otherwise the hyphen stays ("co-occurrence");
///   a soft hyphen always joins;
/// - the ligature characters U+FB00 to U+FB06 are unfolded ("ﬁ" becomes "fi").
/// Lines end in a line feed, paragraphs (a gap wider than the lines' spacing, or another font
/// size) in a blank line. The title is the largest text in the upper half of the first page when
/// it stands out from the body text, else the first line. Throws DocumentError when the text
/// would pass `maxTextBytes`.
PdfText AssemblePdfText(const std::vector<PdfPage>& pages, const std::function<bool(std::string_view)>& isWord,
                        std::size_t maxTextBytes);
