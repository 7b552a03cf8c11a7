#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The bytes of a regular file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

/// The bytes as a file opened in text mode reads them: CR LF arrives as LF.
std::string InTextMode(std::string_view bytes);

/// The folder of the running program: every file of the program is found from it.
std::filesystem::path ProgramDirectory();
