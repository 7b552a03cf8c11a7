#include "views/Navigation.h"

#include <algorithm>

#include "text/Characters.h"

namespace {

constexpr std::string_view kFileScheme = "file://";

int HexValue(char c)
{
    if (IsAsciiDigit(c)) return c - '0';
    const char lower = ToAsciiLower(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

/// Replaces each "%XX" by the byte it stands for; a '%' not followed by two hex digits stays.
std::string PercentDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

/// The local path a file URL names. A query or fragment is not part of the file's name (a '?' or
/// '#' in a file name arrives escaped).
std::string FileUrlPath(std::string_view url)
{
    std::string_view rest = url.substr(kFileScheme.size());
    if (rest.size() >= 9 && EqualsIgnoreCase(rest.substr(0, 9), "localhost") && (rest.size() == 9 || rest[9] == '/'))
        rest.remove_prefix(9);
    rest = rest.substr(0, rest.find_first_of("?#"));
    return PercentDecoded(rest);
}

}  // namespace

NavigationStep ClassifyNavigation(std::string_view address, const std::filesystem::path& workFolder,
                                  const std::vector<std::string>& selectedDocuments)
{
    NavigationStep step;
    step.address = EqualsIgnoreCase(address.substr(0, kFileScheme.size()), kFileScheme) ? FileUrlPath(address)
                                                                                        : std::string(address);
    const std::filesystem::path temp = workFolder / "temp";
    // "about:" pages are the browser's blank page and the program's start page, never documents.
    if (step.address.find((temp / "temp").string()) != std::string::npos || step.address.starts_with("about:")) {
        step.kind = NavigationStep::Kind::GeneratedPage;
    } else if (step.address.find((temp / "doclist").string()) != std::string::npos) {
        step.kind = NavigationStep::Kind::DocumentList;
    } else {
        step.kind = NavigationStep::Kind::Document;
        const auto selected =
            std::find_if(selectedDocuments.begin(), selectedDocuments.end(),
                         [&](const std::string& document) { return EqualsIgnoreCase(document, step.address); });
        if (selected != selectedDocuments.end()) step.id = static_cast<int>(selected - selectedDocuments.begin()) + 1;
    }
    return step;
}

std::string ClickUrlLogText(const NavigationStep& step)
{
    return "Click Url, (id: " + std::to_string(step.id) + ") " + step.address;
}
