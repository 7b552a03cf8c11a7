/*
 * Creates a uniquely named folder, writes test files into it and removes it with the object.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

CTempFolder::CTempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korvel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temp folder");
    // mkdtemp has replaced the X's in place, so the pattern now holds the real name.
    path_ = pattern;
}

CTempFolder::~CTempFolder()
{
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path CTempFolder::Write(std::string_view name, std::string_view bytes) const
{
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings write errors to light before the path is handed out.
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
    return file;
}
