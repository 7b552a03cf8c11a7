#include "Inputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>

#include "app/DocumentFolders.h"
#include "platform/Files.h"

namespace {

/// Text documents hold no NUL bytes; a file that does is some other kind of data.
bool LooksBinary(std::string_view bytes)
{
    return bytes.find('\0') != std::string_view::npos;
}

}  // namespace

std::string UnreadableCause(const std::filesystem::path& file)
{
    // Without O_NONBLOCK, opening a pipe nobody writes to would wait for ever.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    struct stat status {};
    std::string cause = "it could not be read whole";  // it opens now: a read failed, or it changed meanwhile
    if (fstat(fd, &status) != 0)
        cause = std::strerror(errno);
    else if (S_ISDIR(status.st_mode))
        cause = std::strerror(EISDIR);
    else if (!S_ISREG(status.st_mode))
        cause = "not a regular file";
    close(fd);
    return cause;
}

void ReportError(std::string_view message)
{
    std::cerr << "korvel: " << message << '\n';
}

std::optional<CDictionary> LoadProgramDictionary()
{
    const auto folder = LocateProgramFolders().data / "dict";
    CDictionary dictionary(folder);
    if (dictionary.LoadDictionary()) return dictionary;
    ReportError("cannot load the word dictionary from " + folder.string());
    return {};
}

CArguments::CArguments(const std::vector<std::string>& args, std::vector<std::string_view> valued)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // Everything after it is a path, even one that starts with '-'.
            operands_.insert(operands_.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            operands_.push_back(arg);
            continue;
        }
        const auto equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const bool takesValue = std::find(valued.begin(), valued.end(), name) != valued.end();
        if (!takesValue && equals == std::string::npos) {
            flags_.push_back(name);
        } else if (!takesValue) {
            error_ = error_.empty() ? "option '" + name + "' takes no value" : error_;
        } else if (equals != std::string::npos) {
            values_.emplace_back(name, arg.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            values_.emplace_back(name, args[++i]);
        } else {
            error_ = error_.empty() ? "option '" + name + "' needs a value" : error_;
        }
    }
}

bool CArguments::Flag(std::string_view name) const
{
    return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

std::optional<std::string> CArguments::Value(std::string_view name) const
{
    std::optional<std::string> value;
    for (const auto& [option, text] : values_)
        if (option == name) value = text;  // the last one given wins
    return value;
}

std::vector<std::string> CArguments::Values(std::string_view name) const
{
    std::vector<std::string> values;
    for (const auto& [option, text] : values_)
        if (option == name) values.push_back(text);
    return values;
}

std::string CArguments::UnknownFlags(std::vector<std::string_view> known) const
{
    for (const std::string& flag : flags_)
        if (std::find(known.begin(), known.end(), flag) == known.end()) return "unknown option '" + flag + "'";
    return {};
}

bool ForEachInput(const std::vector<std::string>& files,
                  const std::function<void(std::string_view name, std::string_view bytes)>& use)
{
    if (files.empty()) {
        const std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        if (LooksBinary(bytes)) {
            ReportError("standard input: binary data, not a text document");
            return false;
        }
        use("-", bytes);
        return true;
    }
    bool allRead = true;
    for (const std::string& file : files) {
        std::error_code error;
        const auto status = std::filesystem::status(file, error);
        std::optional<std::string> bytes;
        if (!std::filesystem::exists(status))
            ReportError(file + ": no such file");
        else if (std::filesystem::is_directory(status))
            ReportError(file + ": is a folder, not a document");
        else if (!(bytes = ReadWholeFile(file)))
            ReportError(file + ": cannot be read: " + UnreadableCause(file));
        else if (LooksBinary(*bytes))
            ReportError(file + ": binary data, not a text document");
        if (bytes && !LooksBinary(*bytes))
            use(file, *bytes);
        else
            allRead = false;
    }
    return allRead;
}

std::optional<std::vector<std::string>> DocumentsNamed(const std::vector<std::string>& operands)
{
    std::string error;
    auto documents = CollectDocuments(operands, error);
    if (!documents) {
        ReportError(error);
        return {};
    }
    if (documents->empty()) {
        ReportError("no documents (.txt, .htm, .html or without extension) found");
        return {};
    }
    return documents;
}
