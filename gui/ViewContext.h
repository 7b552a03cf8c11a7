#pragma once

#include <filesystem>
#include <string>

class CActionLog;
class CKorvelDoc;
class IUserPrompts;

/// What the result views share with the main frame: the document, the user, the action log, the
/// work folder and the thesaurus data source. The frame owns them all.
struct ViewContext {
    CKorvelDoc& document;
    IUserPrompts& prompts;
    const CActionLog& log;
    std::filesystem::path workFolder;
    std::string connectionString;
};
