#pragma once

#include <filesystem>
#include <optional>
#include <string>

/// The bytes of a regular file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

/// The folder of the running program: every file of the program is found from it.
std::filesystem::path ProgramDirectory();
