#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/log/Log.h"

namespace {

// A thread that holds its lines writes them to no sink (the sinks belong to the game's thread); the
// others go on logging as before, and the held lines keep their order and levels for the hand-over.
TEST(LogHold, KeepsOneThreadsLinesForTheHandOver) {
    Log::SetConsoleEnabled(false);
    LogCapture seen;
    std::vector<LogLine> held;
    std::thread loader([&held] {
        Log::HoldOnThisThread(&held);
        Log::Warning("first");
        Log::Error("second");
        Log::HoldOnThisThread(nullptr);
        Log::Info("after the hold");
    });
    loader.join();
    Log::Info("game thread");
    ASSERT_EQ(seen.texts(), (std::vector<std::string>{"after the hold", "game thread"}));
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].level, LogLevel::Warning);
    EXPECT_EQ(held[0].text, "first");
    EXPECT_EQ(held[1].level, LogLevel::Error);
    EXPECT_EQ(held[1].text, "second");
}

}  // namespace
