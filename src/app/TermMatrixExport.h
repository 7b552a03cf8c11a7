#pragma once

#include <filesystem>

class CKorvelDoc;
class IUserPrompts;

/// The index file beside a term-document matrix: its ".mat" replaced by ".idx", or ".idx" added
/// when the name does not end in ".mat", so that it never replaces the matrix.
std::filesystem::path TermMatrixIndexPath(const std::filesystem::path& matrix);

/// Exports the term index as a term-by-document matrix (a line per term: its name with blanks as
/// '_', then each document's count) and the list of documents in the index file beside it.
/// Asks for the file name; tells the user when there are no terms or a file cannot be written.
/// False when nothing was exported.
bool ExportTermMatrix(const CKorvelDoc& document, IUserPrompts& prompts);
