#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// How far a replaced file must have reached before its rename.
enum class Flush {
    ToDisk,    ///< fsync'd: a machine that stops right after the rename still has the new file
    ToKernel,  ///< written and closed: a full disk or a killed program leaves the old file
};

/// Writes the bytes to `file` + ".saving" beside it, then renames that over the file: a failure at
/// any step, or a program that is killed, leaves the old file whole. A file behind a link is
/// written where it lives, and a replaced file keeps its permissions. The reason of a failure, or
/// "" on success; the temporary file is gone either way.
std::string ReplaceFile(const std::filesystem::path& file, std::string_view bytes, Flush flush);
