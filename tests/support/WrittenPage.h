#pragma once

#include "platform/Files.h"
#include "views/DocumentPages.h"

#include <filesystem>
#include <optional>
#include <string>

/// A page the program wrote for the browser, without the line that stops its scripts; a page
/// that lacks the line comes back marked, so that the comparison fails.
inline std::optional<std::string> ReadWrittenPage(const std::filesystem::path& file)
{
    std::optional<std::string> page = ReadWholeFile(file);
    if (!page) return page;
    if (!page->starts_with(kNoPageScripts)) return "(scripts allowed) " + *page;
    return page->substr(kNoPageScripts.size());
}
