#include <gtest/gtest.h>

#include "platform/window/FrameLimiter.h"

namespace {

// A counter in milliseconds and 50 frames a second: one frame is 20 counts.
constexpr uint64_t milliseconds = 1000;
constexpr int rate = 50;

TEST(WindowFrameLimiter, SleepsToAFixedGridOfDeadlines) {
    FrameLimiter limiter(milliseconds);
    EXPECT_EQ(limiter.MillisecondsToWait(0, rate), 0u);
    EXPECT_EQ(limiter.MillisecondsToWait(5, rate), 15u);
    // Woke at 20, worked 3: the next deadline is 40, not 23 + 20.
    EXPECT_EQ(limiter.MillisecondsToWait(23, rate), 17u);
}

TEST(WindowFrameLimiter, ALateFrameDoesNotSleepAndKeepsTheGrid) {
    FrameLimiter limiter(milliseconds);
    limiter.MillisecondsToWait(0, rate);
    EXPECT_EQ(limiter.MillisecondsToWait(30, rate), 0u);
    EXPECT_EQ(limiter.MillisecondsToWait(35, rate), 5u);
}

TEST(WindowFrameLimiter, AFrameLateByMoreThanAPeriodRestartsTheGridInsteadOfRushing) {
    FrameLimiter limiter(milliseconds);
    limiter.MillisecondsToWait(0, rate);
    EXPECT_EQ(limiter.MillisecondsToWait(100, rate), 0u);
    EXPECT_EQ(limiter.MillisecondsToWait(105, rate), 15u);
}

TEST(WindowFrameLimiter, UnsetRateMeansSixtyFramesASecond) {
    FrameLimiter limiter(60 * milliseconds);  // one frame at 60 fps is 1000 counts
    limiter.MillisecondsToWait(0, -1);
    EXPECT_EQ(limiter.MillisecondsToWait(400, -1), 10u);
}

TEST(WindowFrameLimiter, ABlockingVsyncIsNotWaitedForTwice) {
    FrameLimiter limiter(milliseconds);
    limiter.MillisecondsToWait(0, rate, true);
    // The swap held each frame for a whole period, off the limiter's grid.
    EXPECT_EQ(limiter.MillisecondsToWait(27, rate, true), 0u);
    EXPECT_EQ(limiter.MillisecondsToWait(47, rate, true), 0u);
    EXPECT_EQ(limiter.MillisecondsToWait(67, rate, true), 0u);
}

TEST(WindowFrameLimiter, AVsyncThatDoesNotBlockStillGetsTheSleep) {
    FrameLimiter limiter(milliseconds);
    limiter.MillisecondsToWait(0, rate, true);
    EXPECT_EQ(limiter.MillisecondsToWait(2, rate, true), 18u);
    EXPECT_EQ(limiter.MillisecondsToWait(22, rate, true), 18u);
}

}  // namespace
