/*
 * Builds JSON fragments as strings: text becomes a quoted literal, escaped byte by byte, and a
 * number its 17-digit printf form.
 */
#include "text/Json.h"

#include <cstdio>

std::string JsonString(std::string_view text)
{
    std::string json = "\"";
    for (char c : text) {
        switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                json += escaped;
            } else {
                json += c;
            }
        }
    }
    return json + "\"";
}

std::string JsonNumber(double value)
{
    char number[32];
    std::snprintf(number, sizeof number, "%.17g", value);
    return number;
}
