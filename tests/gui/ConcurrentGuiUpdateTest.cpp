// The desktop program's update of the thesaurus beside a `korvel extract --update-thesaurus` on the
// same thesaurus, on the SQLite and the PostgreSQL data sources of the database fixture: whichever
// writer comes second merges its phrases into what the first wrote, and an update that waits for
// another past the profile's limit writes nothing and can be repeated.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "MainFrameFixture.h"
#include "app/ThesaurusUpdateCommand.h"
#include "platform/Ports.h"
#include "support/ConcurrentWriters.h"
#include "text/CaseInsensitiveMap.h"
#include "thesaurus/Recordsets.h"
#include "thesaurus/ThesaurusSchema.h"
#include "thesaurus/ThesaurusTransaction.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

/// The title of the update command's progress window.
constexpr std::string_view kUpdateProgressTitle = "Calculate Initial Weights for Words & Phrases of Thesaurus DB.";

/// The text of the update's progress window, or nothing while none is shown.
std::optional<std::string> UpdateProgressText()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (!dialog || !dialog->IsShown() || !dialog->GetTitle().utf8_string().starts_with(kUpdateProgressTitle))
            continue;
        for (wxWindow* child : dialog->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child)) return text->GetLabelText().utf8_string();
    }
    return std::nullopt;
}

bool DesktopWaits()
{
    return UpdateProgressText() == kWaitingForAnotherUpdate;
}

/// The update has taken the lock: it read the tables and recalculates.
bool DesktopHoldsTheLock()
{
    return UpdateProgressText().value_or("").starts_with("Please wait");
}

/// Each word with its first letter in upper case: korvel's documents spell the phrases they share
/// with the desktop's otherwise, and the thesaurus must still hold each of them once.
std::string Capitalized(std::string text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i == 0 || text[i - 1] == ' ')
            text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    return text;
}

/// Runs `step` on the UI thread at each pass of the event loop, the pumps of the update's progress
/// window among them, until it returns true. It may block: the update goes on when it returns.
class CAtEachPump {
public:
    explicit CAtEachPump(std::function<bool()> step) : step_(std::move(step))
    {
        wxTheApp->Bind(wxEVT_IDLE, &CAtEachPump::OnIdle, this);
    }
    ~CAtEachPump() { wxTheApp->Unbind(wxEVT_IDLE, &CAtEachPump::OnIdle, this); }
    CAtEachPump(const CAtEachPump&) = delete;
    CAtEachPump& operator=(const CAtEachPump&) = delete;

    bool Done() const { return done_; }

private:
    void OnIdle(wxIdleEvent& event)
    {
        event.Skip();
        if (!done_) done_ = step_();
    }

    std::function<bool()> step_;
    bool done_ = false;
};

/// A `korvel extract --json --update-thesaurus` over a folder, running beside the test, with a
/// profile of its own.
class CKorvelWriter {
public:
    CKorvelWriter(const CTempFolder& folder, const std::string& dataSource, const fs::path& corpus)
        : out_(folder.Path() / "korvel.out"), err_(folder.Path() / "korvel.err")
    {
        const fs::path config = folder.Path() / "korvel-config";
        // As the desktop's: see ConcurrentGuiUpdateTest.
        folder.Write("korvel-config/brindlemark/profile.ini", "[Thesaurus]\nUpdateWaitSeconds=60\n");
        const std::string command = "exec env XDG_CONFIG_HOME=" + config.string() + " " +
                                    (ProgramDirectory() / "korvel").string() +
                                    " extract --json --update-thesaurus --top 30 -j 1 --dsn " + dataSource + " " +
                                    corpus.string() + " >" + out_.string() + " 2>" + err_.string();
        const char* const argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) pid_ = 0;
        EXPECT_NE(pid_, 0) << "cannot start korvel";
    }
    ~CKorvelWriter() { Finish(); }
    CKorvelWriter(const CKorvelWriter&) = delete;
    CKorvelWriter& operator=(const CKorvelWriter&) = delete;

    /// It has said that it waits for another update.
    bool Waits() const { return Err().find(kWaitingForAnotherUpdate) != std::string::npos; }
    bool Ended()
    {
        if (pid_ == 0) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        Ends(status);
        return true;
    }
    void Finish()
    {
        if (pid_ == 0) return;
        int status = 0;
        waitpid(pid_, &status, 0);
        Ends(status);
    }
    int ExitCode() const { return exitCode_; }
    std::string Out() const { return ReadWholeFile(out_).value_or(""); }
    std::string Err() const { return ReadWholeFile(err_).value_or(""); }

private:
    void Ends(int status)
    {
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = 0;
    }

    fs::path out_;
    fs::path err_;
    pid_t pid_ = 0;
    int exitCode_ = -1;
};

/// Both thesaurus tables of the data source made anew and empty; its connection string.
std::string EmptiedThesaurus(const char* dataSource)
{
    if (!std::getenv("KORVEL_TEST_DATABASES")) ADD_FAILURE() << "run through ctest, which starts the test databases";
    const std::string connection = ConnectionStringFor(dataSource);
    COdbcConnection database(connection);
    database.Execute("drop table if exists keyword_table");
    database.Execute("drop table if exists keyphrase_table");
    CreateThesaurusTables(database);
    return connection;
}

/// The rows of both tables as "text" and weight, keywords and then "type phrase", in text order:
/// the order a database returns them in is not theirs.
std::vector<std::pair<std::string, double>> SortedRows(const ThesaurusCaches& rows)
{
    std::vector<std::pair<std::string, double>> sorted;
    for (const CThesaurusWord& word : rows.keywords) sorted.emplace_back(word.keyword, word.weight);
    const std::size_t words = sorted.size();
    for (const CThesaurusPhrase& phrase : rows.keyphrases)
        sorted.emplace_back(phrase.type + " " + phrase.keyphrase, phrase.weight);
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(words));
    std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(words), sorted.end());
    return sorted;
}

void ExpectSameRows(const ThesaurusCaches& actual, const ThesaurusCaches& expected)
{
    const auto a = SortedRows(actual);
    const auto e = SortedRows(expected);
    ASSERT_EQ(a.size(), e.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].first, e[i].first);
        // The SQLite driver stores 15 significant digits of a weight.
        EXPECT_NEAR(a[i].second, e[i].second, 1e-12) << a[i].first;
    }
}

/// The main window on a data source of the database fixture. The parameter's base comes first, so
/// that the data source is known when the window is made.
class ConcurrentGuiUpdateTest : public ::testing::WithParamInterface<const char*>, public CMainFrameFixture {
protected:
    ConcurrentGuiUpdateTest() : CMainFrameFixture(EmptiedThesaurus(GetParam()))
    {
        // Longer than any wait the tests mean, shorter than ctest's limit of a test: a writer that
        // never ends its wait fails the test instead of hanging it.
        profile_.SetInt("Thesaurus", "UpdateWaitSeconds", 60);
        document_.settings.topCountIndex = 29;  // the 30 best, as korvel's --top 30
        for (int i = 0; i < 3; ++i) {
            const std::string name = "d" + std::to_string(i) + ".txt";
            desktopDocuments_.push_back(
                corpora_.Write("desktop/" + name, GeneratedDocument(static_cast<std::uint32_t>(i))).string());
            corpora_.Write("korvel/" + name, Capitalized(GeneratedDocument(static_cast<std::uint32_t>(10 + i))));
        }
    }

    /// korvel over its corpus, started now.
    std::unique_ptr<CKorvelWriter> StartKorvel()
    {
        return std::make_unique<CKorvelWriter>(korvelFolder_, GetParam(), corpora_.Path() / "korvel");
    }

    /// Extracts the desktop's corpus through its own command; the phrases it holds as new.
    std::vector<std::string> ExtractOnTheDesktop()
    {
        document_.selectedDocuments = desktopDocuments_;
        Run(ID_EXTRACT_KEYPHRASES);
        EXPECT_FALSE(PendingPhrases().empty()) << "the desktop holds no new phrase";
        return PendingPhrases();
    }

    std::vector<std::string> PendingPhrases() const
    {
        std::vector<std::string> texts;
        for (const CNewPhraseEntry& phrase : document_.pending.newPhrases) texts.push_back(phrase.text);
        return texts;
    }

    ThesaurusCaches ReadBack() const
    {
        ThesaurusCaches rows;
        ReadThesaurusTables(connection_, rows.keywords, rows.keyphrases);
        return rows;
    }

    /// Once korvel has ended: every phrase either writer announced as new is stored once, no row
    /// twice, with the weights a serial recalculation gives, and the desktop holds nothing pending.
    void ExpectBothMerged(const std::vector<std::string>& desktop, CKorvelWriter& korvel)
    {
        korvel.Finish();
        EXPECT_EQ(korvel.ExitCode(), 0) << korvel.Err();
        const std::vector<std::string> fromKorvel = AnnouncedPhrases(korvel.Out());
        ASSERT_FALSE(fromKorvel.empty()) << korvel.Out() << korvel.Err();
        // A phrase new to both writers is the one a writer that does not merge stores twice.
        CCaseInsensitiveMap<bool> desktopSet;
        for (const std::string& phrase : desktop) desktopSet.TryEmplace(phrase, true);
        EXPECT_TRUE(std::any_of(fromKorvel.begin(), fromKorvel.end(), [&](const std::string& phrase) {
            return desktopSet.Contains(phrase);
        })) << "the corpora give no phrase new to both writers";

        std::vector<std::string> announced = desktop;
        announced.insert(announced.end(), fromKorvel.begin(), fromKorvel.end());
        ExpectMergedThesaurus(connection_, announced, WeightRuleOf(document_.settings));
        EXPECT_TRUE(document_.pending.newPhrases.empty());
        EXPECT_TRUE(document_.pending.newWords.empty());
        EXPECT_TRUE(document_.pending.userPhrases.empty());
    }

    CTempFolder corpora_;
    CTempFolder korvelFolder_;
    std::vector<std::string> desktopDocuments_;
};

TEST_P(ConcurrentGuiUpdateTest, AnUpdateIssuedWhileKorvelWritesMergesIntoKorvelsRows)
{
    // Another writer holds the lock, so korvel, which extracts beside the desktop, waits with its
    // phrases, and so does the desktop's update.
    CNullProgress quiet;
    std::optional<CThesaurusTransaction> other(std::in_place, connection_, quiet, 0);
    const auto korvel = StartKorvel();
    const std::vector<std::string> desktop = ExtractOnTheDesktop();

    // Once both wait, korvel alone gets the lock: the desktop tries again only after korvel's update
    // has ended, into rows its caches, read before, do not hold.
    CAtEachPump handOver([&] {
        if (!DesktopWaits() || !(korvel->Waits() || korvel->Ended())) return false;
        other.reset();
        korvel->Finish();
        return true;
    });
    Run(ID_UPDATE_THESAURUS);
    other.reset();
    EXPECT_TRUE(handOver.Done()) << "the desktop's update never waited for korvel";
    EXPECT_TRUE(korvel->Waits()) << korvel->Err();

    ExpectBothMerged(desktop, *korvel);
    // It wrote last: its caches are the tables.
    ExpectSameRows(document_.thesaurus, ReadBack());
}

TEST_P(ConcurrentGuiUpdateTest, KorvelStartedWhileTheDesktopWritesMergesIntoTheDesktopsRows)
{
    const std::vector<std::string> desktop = ExtractOnTheDesktop();

    // korvel starts once the desktop's update holds the lock, so it reads the tables without the
    // desktop's phrases; the desktop goes on once korvel waits for it.
    std::unique_ptr<CKorvelWriter> korvel;
    CAtEachPump start([&] {
        if (!DesktopHoldsTheLock()) return false;
        korvel = StartKorvel();
        while (!korvel->Waits() && !korvel->Ended()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return true;
    });
    Run(ID_UPDATE_THESAURUS);
    ASSERT_TRUE(start.Done()) << "the update never let korvel start while it held the lock";
    EXPECT_TRUE(korvel->Waits()) << korvel->Err();

    ExpectBothMerged(desktop, *korvel);
}

TEST_P(ConcurrentGuiUpdateTest, AnUpdateThatWaitsPastTheProfilesLimitWritesNothingAndCanBeRepeated)
{
    const std::vector<std::string> desktop = ExtractOnTheDesktop();
    // korvel's rows, written since the desktop read its caches, are what the failed update must leave.
    const auto korvel = StartKorvel();
    korvel->Finish();
    const ThesaurusCaches before = ReadBack();
    ASSERT_FALSE(before.keyphrases.empty()) << korvel->Err();

    profile_.SetInt("Thesaurus", "UpdateWaitSeconds", 2);
    CNullProgress quiet;
    std::optional<CThesaurusTransaction> other(std::in_place, connection_, quiet, 0);
    bool waitShown = false;
    CAtEachPump watch([&] {
        waitShown = waitShown || DesktopWaits();
        return false;
    });
    wxTEST_DIALOG(Run(ID_UPDATE_THESAURUS),
                  CExpectMessage("Another update of the thesaurus did not end within 2 seconds. Nothing was written; "
                                 "try the update again once it has ended."));
    EXPECT_TRUE(waitShown) << "the progress window said why the update waited";
    ExpectSameRows(ReadBack(), before);
    EXPECT_EQ(PendingPhrases(), desktop) << "the phrases stay pending for another try";

    other.reset();
    Run(ID_UPDATE_THESAURUS);
    ExpectBothMerged(desktop, *korvel);
}

INSTANTIATE_TEST_SUITE_P(Drivers, ConcurrentGuiUpdateTest, ::testing::Values("KorvelTest_SQLite", "KorvelTest_PG"),
                         [](const auto& info) { return std::string(std::strchr(info.param, '_') + 1); });

}  // namespace
