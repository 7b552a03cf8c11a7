#include "Inputs.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <iterator>

#include "app/DocumentFolders.h"
#include "extraction/TextSource.h"
#include "platform/Files.h"
#include "text/TextDecoding.h"

void ReportError(std::string_view message)
{
    std::cerr << "korvel: " << message << '\n';
}

std::optional<CDictionary> LoadProgramDictionary()
{
    const auto folder = LocateProgramFolders().data / "dict";
    CDictionary dictionary(folder);
    if (dictionary.LoadDictionary()) return dictionary;
    ReportError("cannot load the word dictionary from " + folder.string());
    return {};
}

CArguments::CArguments(const std::vector<std::string>& args, std::vector<std::string_view> valued)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // Everything after it is a path, even one that starts with '-'.
            operands_.insert(operands_.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            operands_.push_back(arg);
            continue;
        }
        const auto equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const bool takesValue = std::find(valued.begin(), valued.end(), name) != valued.end();
        if (!takesValue && equals == std::string::npos) {
            flags_.push_back(name);
        } else if (!takesValue) {
            error_ = error_.empty() ? "option '" + name + "' takes no value" : error_;
        } else if (equals != std::string::npos) {
            values_.emplace_back(name, arg.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            values_.emplace_back(name, args[++i]);
        } else {
            error_ = error_.empty() ? "option '" + name + "' needs a value" : error_;
        }
    }
}

bool CArguments::Flag(std::string_view name) const
{
    return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

std::optional<std::string> CArguments::Value(std::string_view name) const
{
    std::optional<std::string> value;
    for (const auto& [option, text] : values_)
        if (option == name) value = text;  // the last one given wins
    return value;
}

std::vector<std::string> CArguments::Values(std::string_view name) const
{
    std::vector<std::string> values;
    for (const auto& [option, text] : values_)
        if (option == name) values.push_back(text);
    return values;
}

std::string CArguments::UnknownFlags(std::vector<std::string_view> known) const
{
    for (const std::string& flag : flags_)
        if (std::find(known.begin(), known.end(), flag) == known.end()) return "unknown option '" + flag + "'";
    return {};
}

bool ForEachInput(const std::vector<std::string>& files,
                  const std::function<void(std::string_view name, std::string_view text)>& use)
{
    if (files.empty()) {
        std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        auto text = DecodeDocument(std::move(bytes), DocumentMarkup::PlainText);
        if (!text) {
            ReportError("standard input: not a text or HTML document");
            return false;
        }
        use("-", *text);
        return true;
    }
    bool allRead = true;
    for (const std::string& file : files) {
        std::error_code error;
        const auto status = std::filesystem::status(file, error);
        if (!std::filesystem::exists(status)) {
            ReportError(file + ": no such file");
            allRead = false;
        } else if (std::filesystem::is_directory(status)) {
            ReportError(file + ": is a folder, not a document");
            allRead = false;
        } else if (const DocumentText document = ReadDocumentText(file); !document.text) {
            ReportError(file + ": " + document.whyNot);
            allRead = false;
        } else {
            use(file, *document.text);
        }
    }
    return allRead;
}

std::optional<std::vector<std::string>> DocumentsNamed(const std::vector<std::string>& operands)
{
    std::string error;
    auto documents = CollectDocuments(operands, error);
    if (!documents) {
        ReportError(error);
        return {};
    }
    if (documents->empty()) {
        ReportError("no documents (.txt, .htm, .html or without extension) found");
        return {};
    }
    return documents;
}
