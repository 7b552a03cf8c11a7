#pragma once

#include <string>
#include <string_view>

class CFileResult;

/// The keyphrase file of a document: "keyphrase_outputs/<stem>_keyphrase.txt" in the document's
/// folder, the stem being the name up to its last '.'.
std::string KeyphraseFilePath(std::string_view documentPath);

/// Writes the header and the result's keyphrases, best first, with CR LF line ends, creating the
/// keyphrase_outputs folder when needed. Throws FileError when the file cannot be written whole;
/// the file written before, if any, is then left as it was.
void WriteKeyphraseFile(const CFileResult& result);
