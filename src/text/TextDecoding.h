#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Whether a document is read as plain text or as an HTML page (whose declared character set
/// counts).
enum class DocumentMarkup { PlainText, Html };

/// A document's bytes as UTF-8 text, decoded once when the document is read, or nothing when the
/// bytes are not text (a PDF, an office file, an executable, random data).
///
/// A byte order mark decides first: UTF-8 (dropped), UTF-16 little or big endian. Then a page's
/// declared character set (`<meta charset>` or `http-equiv`); then valid UTF-8 is taken as it is
/// (no copy is made), and anything else is read as Windows-1252. UTF-16 without a mark is known by
/// its zero bytes. A stray NUL byte in text stays: text is told from binary data by the share of
/// control bytes in its first kilobytes and by the signatures of common binary formats.
std::optional<std::string> DecodeDocument(std::string bytes, DocumentMarkup markup);

/// Whether the bytes look like binary data rather than text of any encoding but UTF-16.
bool LooksBinary(std::string_view bytes);

/// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

/// The character set a page declares in its first kilobytes, in lower case; empty when none.
std::string DeclaredCharset(std::string_view html);
