#pragma once

#include "app/ActionLog.h"
#include "platform/Files.h"

#include <string>
#include <vector>

/// The lines of an action log, without their line ends.
inline std::vector<std::string> LogLines(const CActionLog& log)
{
    const std::string text = ReadWholeFile(log.File()).value_or("");
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}
