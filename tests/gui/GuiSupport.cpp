/*
 * Supplies what the desktop tests stand on, including the main function that runs them. Before the
 * first test, a global environment writes ODBC settings into a temporary folder, points the driver
 * manager there and creates empty thesaurus tables. wx is started by hand and its main loop is
 * never entered, so windows get their events only while a test yields, which WaitUntil does in a
 * loop. The remaining helpers give tests a program folder, its action log and an expected message
 * box.
 */
#include "GuiSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Files.h"
#include "platform/Odbc.h"
#include "support/LogLines.h"
#include "thesaurus/ThesaurusSchema.h"

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // With true, a Yield inside another Yield returns quietly instead of raising an assertion.
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return true;
}

CProgramFolder::CProgramFolder()
{
    // Links instead of copies: the program finds its data here, while the log and pages stay in
    // the temporary folder.
    std::filesystem::create_directory_symlink(ProgramDirectory() / "dict", folder_.Path() / "dict");
    std::filesystem::create_directory_symlink(ProgramDirectory() / "en", folder_.Path() / "en");
}

std::vector<std::string> CProgramFolder::LogLines() const
{
    // The leading :: is needed: without it the name would find this member, not the free function.
    return ::LogLines(CActionLog(folder_.Path()));
}

std::vector<std::string> CProgramFolder::LogTexts(std::size_t first) const
{
    std::vector<std::string> lines = LogLines();
    // Clamped, so a first beyond the end gives an empty list.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(first, lines.size())));
    // The prefix is cut by length, measured on the prefix of time 0, so it must be equally long
    // for all times.
    for (std::string& line : lines) line.erase(0, CActionLog::TimePrefix(0).size());
    return lines;
}

std::string TestConnectionString()
{
    return "DSN=DB_Personalization";
}

std::filesystem::path SamplesFolder()
{
    return std::filesystem::path(KORVEL_SOURCE_DIR) / "samples";
}

int CExpectMessage::OnInvoked(wxMessageDialog* dialog) const
{
    // A wrong text is recorded as a failure, yet the answer is still returned, so the box never
    // stays open.
    EXPECT_EQ(dialog->GetMessage().utf8_string(), text_);
    return answer_;
}

namespace {

/// The tests' own ODBC set-up: the data source DB_Personalization on a SQLite file with empty
/// thesaurus tables, so that no user's data source is ever touched. Tests that ctest runs with the
/// database fixture (KORVEL_TEST_DATABASES: its ODBC folder) also reach its data sources
/// KorvelTest_SQLite and KorvelTest_PG, through its drivers.
class CTestDatabase final : public ::testing::Environment {
public:
    void SetUp() override
    {
        const auto odbc = folder_.Path();
        const char* databases = std::getenv("KORVEL_TEST_DATABASES");
        std::ofstream drivers(odbc / "odbcinst.ini");
        if (databases)
            drivers << ReadWholeFile(std::filesystem::path(databases) / "odbcinst.ini").value_or("");
        else
            drivers << "[ODBC]\nPooling=Yes\n\n[SQLite3]\nDriver=libsqlite3odbc.so\nCPTimeout=120\n";
        // Closed here so that the whole file is on disk before a connection reads it.
        drivers.close();
        std::ofstream sources(odbc / "odbc.ini");
        sources << "[DB_Personalization]\nDriver=SQLite3\nDatabase=" << (odbc / "thesaurus.sqlite").string()
                << "\nTimeout=2000\n";
        if (databases) sources << "\n" << ReadWholeFile(std::filesystem::path(databases) / "odbc.ini").value_or("");
        sources.close();
        // Must come before the first connection, as the driver manager looks up its settings
        // folder in this variable.
        setenv("ODBCSYSINI", odbc.c_str(), 1);
        COdbcConnection database(TestConnectionString());
        CreateThesaurusTables(database);
    }

private:
    CTempFolder folder_;
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new CTestDatabase);
    // Set before wxEntryStart, which then uses this application object.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) return 2;
    // A failed wx check would open a modal box that nobody answers: fail the test instead.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                          const wxString& message) {
        ADD_FAILURE_AT(file.utf8_str(), line) << function << ": " << condition << " " << message;
    });
    wxTheApp->OnInit();
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
