#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/Dictionary.h"

/// Reads each named file, or standard input when none is named, and hands its text, decoded to
/// UTF-8, to `use`. A file that is missing, a folder or not text is reported on stderr and passed
/// over. Returns false when any input was passed over.
bool ForEachInput(const std::vector<std::string>& files,
                  const std::function<void(std::string_view name, std::string_view text)>& use);

/// The documents under the files and folders named on the command line, or nothing after
/// reporting why there are none (a missing path, or no document found).
std::optional<std::vector<std::string>> DocumentsNamed(const std::vector<std::string>& operands);

/// Prints "korvel: MESSAGE" on stderr.
void ReportError(std::string_view message);

/// The word dictionary beside the program, or nothing after reporting that it does not load.
std::optional<CDictionary> LoadProgramDictionary();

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
