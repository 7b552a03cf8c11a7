/*
 * Builds a document's text in one string, checking the cap before each append so that a refused
 * paragraph is never added.
 */
#include "documents/ParagraphText.h"

#include "documents/DocumentReaders.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

void ThrowTextTooLarge(std::size_t maxBytes)
{
    throw DocumentError("it yields more than " + std::to_string(maxBytes >> 20) +
                        " MB of text, the most the profile allows ([Documents] MaxTextMegabytes)");
}

void CParagraphText::AddParagraph(std::string_view paragraph)
{
    while (!paragraph.empty() && IsBlank(paragraph.front())) paragraph.remove_prefix(1);
    while (!paragraph.empty() && IsBlank(paragraph.back())) paragraph.remove_suffix(1);
    if (paragraph.empty()) return;
    // The 2 is for the separator and is counted even for the first paragraph: with a cap of 10, a
    // first paragraph of 9 bytes throws.
    if (text_.size() + paragraph.size() + 2 > maxBytes_) ThrowTextTooLarge(maxBytes_);
    if (!text_.empty()) text_ += "\n\n";
    text_ += paragraph;
}
