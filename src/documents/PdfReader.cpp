// Reads a PDF's words and their places with Poppler's C++ interface; AssemblePdfText makes the text.

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <climits>
#include <memory>
#include <mutex>

#include "documents/FormatReaders.h"
#include "documents/ParagraphText.h"
#include "documents/PdfTextAssembly.h"

namespace {

/// Poppler's first complaint while this thread reads a document: the cause a damaged file gives.
thread_local std::string popplerComplaint;

/// Poppler prints its complaints on standard error by default; they are kept instead, once for
/// the process, since the handler is global.
void KeepPopplerComplaints()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The handler is shared by the process but writes to a thread_local, so documents read on
        // different threads keep their complaints apart.
        poppler::set_debug_error_function(
            [](const std::string& message, void*) {
                constexpr std::string_view kPrefix = "error: ";
                // Later complaints are dropped until ReadPdf clears the string for the next
                // document.
                if (!popplerComplaint.empty()) return;
                popplerComplaint = message.starts_with(kPrefix) ? message.substr(kPrefix.size()) : message;
            },
            nullptr);
    });
}

std::string Utf8(const poppler::ustring& text)
{
    const poppler::byte_array bytes = text.to_utf8();
    return std::string(bytes.begin(), bytes.end());
}

// Prefers Poppler's own complaint; the fallback serves only when none was recorded.
std::string Damaged(std::string_view fallback)
{
    return "the PDF is damaged (" + (popplerComplaint.empty() ? std::string(fallback) : popplerComplaint) + ")";
}

PdfPage ReadPage(const poppler::page& page)
{
    PdfPage words;
    const poppler::rectf size = page.page_rect(poppler::media_box);
    words.width = size.width();
    words.height = size.height();
    // The font option is what makes the size available to get_font_size; a box without font
    // information gets 0.0 instead.
    for (const poppler::text_box& box : page.text_list(poppler::page::text_list_include_font)) {
        if (box.rotation() != 0) continue;  // sideways text: margin stamps, rotated table heads
        const poppler::rectf place = box.bbox();
        words.words.push_back({Utf8(box.text()), place.left(), place.top(), place.right(), place.bottom(),
                               box.has_font_info() ? box.get_font_size() : 0.0, box.has_space_after()});
    }
    return words;
}

}  // namespace

FormattedDocument ReadPdf(const std::string& bytes, const DocumentReading& reading)
{
    KeepPopplerComplaints();
    // A complaint left by an earlier document on this thread would otherwise be blamed on this
    // one, and would also turn a PDF without text into a damaged one below.
    popplerComplaint.clear();
    // Poppler takes the length as an int, so a larger size must be refused before the cast.
    if (bytes.size() > INT_MAX) throw DocumentError("the PDF is larger than 2 GB");
    const std::unique_ptr<poppler::document> pdf(
        poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
    if (!pdf) throw DocumentError(Damaged("no PDF document could be read from it"));
    // Tested before the page count, so that a locked file is reported as needing a password and
    // not as having no pages.
    if (pdf->is_locked()) throw DocumentError("the PDF is encrypted and needs a password to be opened");
    const int pageCount = pdf->pages();
    if (pageCount <= 0) throw DocumentError(Damaged("it has no pages"));
    if (pageCount > reading.limits.maxPages)
        throw DocumentError("the PDF has " + std::to_string(pageCount) + " pages, more than the " +
                            std::to_string(reading.limits.maxPages) + " the profile allows ([Documents] MaxPages)");
    std::vector<PdfPage> pages;
    pages.reserve(static_cast<std::size_t>(pageCount));
    std::size_t wordBytes = 0;
    for (int number = 0; number < pageCount; ++number) {
        const std::unique_ptr<poppler::page> page(pdf->create_page(number));
        // A page that cannot be created becomes an empty one, so the position in pages still
        // matches the page number and the remaining pages are read.
        pages.push_back(page ? ReadPage(*page) : PdfPage{});
        // The 1 allows for a separator after each word: "of" and "the" count 3 + 4 = 7. Checking
        // after each page stops an oversized document before its remaining pages are read.
        for (const PdfWord& word : pages.back().words) wordBytes += word.text.size() + 1;
        if (wordBytes > reading.limits.maxTextBytes) ThrowTextTooLarge(reading.limits.maxTextBytes);
    }
    PdfText text = AssemblePdfText(pages, reading.isWord, reading.limits.maxTextBytes);
    if (text.text.empty()) {
        // With no text at all, a recorded complaint decides between damage and a PDF that simply
        // has none. A complaint alone is not fatal: when some text came out, it is returned.
        if (!popplerComplaint.empty()) throw DocumentError(Damaged(""));
        throw DocumentError("the PDF holds no text (its pages may be scanned images)");
    }
    FormattedDocument document;
    document.format = DocumentFormat::Pdf;
    document.pages = pageCount;
    document.title = Utf8(pdf->get_title());
    // A title that is empty or only spaces and tabs gives way to the one AssemblePdfText supplied.
    if (document.title.find_first_not_of(" \t") == std::string::npos) document.title = std::move(text.title);
    document.text = std::move(text.text);
    return document;
}
