/*
 * Checks that the action log stays whole when a write runs out of room, by capping the file size
 * for a while and comparing the file before and after.
 */
#include "app/ActionLog.h"
#include "support/FileSizeLimit.h"
#include "support/LogLines.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

TEST(ActionLog, ALineThatDoesNotFitOnTheDiskIsTakenBackWholeAndReported)
{
    // No room at all fails the write at once; room for part of the line stops it in the middle.
    for (const std::size_t room : {0, 5}) {
        SCOPED_TRACE(room);
        const CTempFolder program;
        const CActionLog log(program.Path());
        ASSERT_TRUE(log.Write("Search Local Document"));
        const std::string before = *ReadWholeFile(log.File());
        CScriptedPrompts prompts;
        {
            // The cap counts from the file's present length and ends with this block, so the last
            // write has room again.
            const CFileSizeLimit full(before.size() + room);
            EXPECT_FALSE(log.Write("Index Done"));
            // Just this overload is given the prompts, hence the single message expected below
            // after two failed writes.
            log.Write("Index Done", prompts);
        }
        EXPECT_EQ(ReadWholeFile(log.File()), before) << "no torn line is left at the end";
        EXPECT_EQ(prompts.MessageTexts(), Strings{"Cannot write the action log " + log.File().string()});

        ASSERT_TRUE(log.Write("Index Done")) << "once there is room again";
        EXPECT_EQ(LogLines(log), (Strings{"Search Local Document", "Index Done"}));
    }
}

}  // namespace
