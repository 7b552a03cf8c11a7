#include "app/DocumentLimitsProfile.h"

#include <algorithm>

#include "platform/Profile.h"

namespace {

constexpr std::string_view kSection = "Documents";
/// More than any machine's memory holds as text; it keeps the byte count within range.
constexpr int kMostMegabytes = 1 << 20;

}  // namespace

DocumentLimits ReadDocumentLimits(const CProfile& profile)
{
    DocumentLimits limits;
    if (const int pages = profile.GetInt(kSection, "MaxPages", 0); pages > 0) limits.maxPages = pages;
    if (const int megabytes = profile.GetInt(kSection, "MaxTextMegabytes", 0); megabytes > 0)
        limits.maxTextBytes = static_cast<std::size_t>(std::min(megabytes, kMostMegabytes)) << 20;
    return limits;
}
