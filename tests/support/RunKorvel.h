#pragma once

#include <string>
#include <string_view>

struct KorvelRun {
    int exitCode;
    std::string out;
    std::string err;
};

/// Runs the korvel program beside the tests with `args` (shell words) and `input` on its stdin;
/// `environment` ("NAME=value ...") is set for that run alone.
KorvelRun RunKorvel(const std::string& args, std::string_view input = "", std::string_view environment = "");
