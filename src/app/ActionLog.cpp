#include "app/ActionLog.h"

#include "platform/Ports.h"

#include <fstream>

bool CActionLog::Write(std::string_view line) const
{
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << line << "\r\n";
    out.flush();
    return static_cast<bool>(out);
}

void CActionLog::Write(std::string_view line, IUserPrompts& prompts) const
{
    if (!Write(line)) prompts.ShowMessage("Cannot write the action log " + file_.string());
}

std::string CActionLog::TimePrefix(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S, ", &local);
    return std::string(text, length);
}
