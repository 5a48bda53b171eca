#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "platform/log/Log.h"

namespace {

// Tests and tools load the content more than once in a process; a reload replaces the records quietly.
TEST(GameContent, LoadingTwiceGivesTheSameRecordsAndLogsNothing) {
    Log::SetConsoleEnabled(false);
    std::string error;
    ASSERT_TRUE(GameContent::Load(MOLAR_CONTENT_DIR, &error)) << error;
    const size_t records = GameContent::assets().size();
    LogCapture log;
    ASSERT_TRUE(GameContent::Load(MOLAR_CONTENT_DIR, &error)) << error;
    EXPECT_EQ(GameContent::assets().size(), records);
    for (const LogLine& line : log.lines()) ADD_FAILURE() << line.text;
}

}  // namespace
