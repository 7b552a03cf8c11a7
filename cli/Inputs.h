#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extraction/ExtractionSettings.h"
#include "extraction/TextSource.h"
#include "text/Dictionary.h"
#include "text/TaggerModel.h"

/// Reads each named file, or standard input when none is named, and hands its text, decoded to
/// UTF-8 (a PDF, office or EPUB file's read as `reading` says), to `use` as the extractor reads it
/// (ReadParsedText: an HTML page's body as its paragraphs).
/// A file that is missing, a folder or not readable is reported on stderr and passed over. Returns
/// false when any input was passed over.
bool ForEachInput(const std::vector<std::string>& files, const DocumentReading& reading,
                  const std::function<void(std::string_view name, CTextSource& text)>& use);

/// The documents under the files and folders named on the command line, or nothing after
/// reporting why there are none (a missing path, or no document found).
std::optional<std::vector<std::string>> DocumentsNamed(const std::vector<std::string>& operands);

/// One of the parts a document list is cut into, so that several processes or machines share a run: the
/// `number`-th of `count`, counted from 1.
struct Shard {
    std::size_t number;
    std::size_t count;
};

/// More than any cluster runs at once; it keeps a document's place times the count within range.
inline constexpr std::size_t kMostShards = 1000000;

/// The shard a --shard value "K/N" names; nothing unless K and N are whole numbers, 1 <= K <= N <= kMostShards.
std::optional<Shard> ParseShard(std::string_view text);

/// The documents of a shard, in the order of the list. The list is cut into `count` contiguous blocks of
/// nearly equal length; a document that a run must extract together with an earlier one (the same path
/// named twice, or a document whose keyphrase file name another document of its folder holds) goes to
/// that one's shard. So every shard writes the keyphrase files a run of the whole list writes, under the
/// same names, and every document is in exactly one shard.
std::vector<std::string> DocumentsOfShard(const std::vector<std::string>& documents, Shard shard);

/// Prints "korvel: MESSAGE" on stderr.
void ReportError(std::string_view message);

/// The word dictionary beside the program, or nothing after reporting that it does not load.
std::optional<CDictionary> LoadProgramDictionary();

/// The English part-of-speech model beside the program, or nothing after reporting why it does not load.
std::optional<CTaggerModel> LoadProgramTaggerModel();

/// The tagger a --tagger value names ("trained" or "rules"); nothing for any other value.
std::optional<PosTagger> ParseTagger(std::string_view text);

/// Command arguments: options ("--name value", "--name=value" or flags) and operands. Every
/// argument after "--" is an operand.
class CArguments {
public:
    /// `valued` names the options that take a value; any other "--name" is a flag.
    CArguments(const std::vector<std::string>& args, std::vector<std::string_view> valued);

    /// The first argument error ("unknown option", "missing value"), or "".
    const std::string& Error() const { return error_; }
    bool Flag(std::string_view name) const;
    std::optional<std::string> Value(std::string_view name) const;
    /// Every value given to an option that may be repeated, in order.
    std::vector<std::string> Values(std::string_view name) const;
    const std::vector<std::string>& Operands() const { return operands_; }
    /// Flags outside `known`, as an error text, or "".
    std::string UnknownFlags(std::vector<std::string_view> known) const;

private:
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::string> flags_;
    std::vector<std::string> operands_;
    std::string error_;
};
