#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Reads each named file, or standard input when none is named, and hands its bytes to `use`.
/// A file that is missing, a folder or binary data is reported on stderr and passed over.
/// Returns false when any input was passed over.
bool ForEachInput(const std::vector<std::string>& files,
                  const std::function<void(std::string_view name, std::string_view bytes)>& use);

/// Prints "korvel: MESSAGE" on stderr.
void ReportError(std::string_view message);
