#pragma once

// The core keeps text as bytes (UTF-8 on this system, though a document may hold anything);
// wx keeps Unicode. These are the only crossings.

#include <wx/string.h>

#include <filesystem>
#include <string>
#include <string_view>

/// Bytes as UTF-8, or as Latin-1 where they are not valid UTF-8, so that nothing shows empty.
inline wxString ToWx(std::string_view bytes)
{
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty()) text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return text;
}

inline std::string FromWx(const wxString& text)
{
    return text.utf8_string();
}

inline std::filesystem::path PathFromWx(const wxString& text)
{
    return std::filesystem::path(text.utf8_string());
}
