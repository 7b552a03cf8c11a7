#pragma once

#include <map>
#include <string>
#include <string_view>

class CFileResult;

/// The keyphrase file of a document: "keyphrase_outputs/<stem>_keyphrase.txt" in the document's
/// folder, the stem being the name up to its last '.'.
std::string KeyphraseFilePath(std::string_view documentPath);

/// Writes the header and the result's keyphrases, best first, with CR LF line ends, to the
/// document's keyphrase file, creating the keyphrase_outputs folder when needed. Throws FileError
/// when the file cannot be written whole, saying why; the file written before, if any, is then
/// left as it was.
void WriteKeyphraseFile(const CFileResult& result);
/// The same, to `file`, creating its folder when needed.
void WriteKeyphraseFile(const CFileResult& result, const std::string& file);

/// The keyphrase files of one extraction run, so that no document's file overwrites another's:
/// documents whose names differ only after their last '.' ("report.txt", "report.html", "report")
/// share a keyphrase file name. The first document to claim it keeps it; a later one gets
/// "<name>_keyphrase.txt" with its whole name, extension kept, or "<name>_2_keyphrase.txt",
/// "<name>_3_keyphrase.txt" ... when that is taken too.
class CKeyphraseFileNames {
public:
    struct Claim {
        std::string file;         ///< the document's keyphrase file in this run
        std::string holder = {};  ///< when that is not its KeyphraseFilePath, the document holding that
    };

    /// The keyphrase file of the document: the one it was given before, or a new one.
    Claim ClaimFor(const std::string& documentPath);
    /// How many documents were given another file than their own.
    std::size_t RenamedCount() const;

private:
    std::map<std::string, std::string> documentOfFile_;
    std::map<std::string, Claim> claimOfDocument_;
};
