#include "Inputs.h"

#include "platform/Files.h"

#include <filesystem>
#include <iostream>
#include <iterator>

namespace {

/// Text documents hold no NUL bytes; a file that does is some other kind of data.
bool LooksBinary(std::string_view bytes) { return bytes.find('\0') != std::string_view::npos; }

}  // namespace

void ReportError(std::string_view message) { std::cerr << "korvel: " << message << '\n'; }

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
            ReportError(file + ": cannot be read");
        else if (LooksBinary(*bytes))
            ReportError(file + ": binary data, not a text document");
        if (bytes && !LooksBinary(*bytes))
            use(file, *bytes);
        else
            allRead = false;
    }
    return allRead;
}
