/*
 * Feeds BalanceTrace a short event trace as text and checks the attempts it puts together. A spawn
 * request opens an attempt, and the events that follow fill in its gold, repairs, stress and
 * outcome until the next spawn. Text may arrive in pieces of any length, since the reader holds
 * back a line until its newline has come.
 */
#include <gtest/gtest.h>

#include <string>

#include "BalanceTrace.h"

namespace {

// Two attempts at stage 4: a loss, then the replay's spawn.
const std::string trace =
    R"({"frame":2,"t":0.03,"event":"StagesController.RequestStageSpawn","args":[4,"moreFail/04"]})"
    "\n"
    R"({"frame":3,"t":0.05,"event":"StressController.LevelChanged","args":[0.9]})"
    "\n"
    R"({"frame":9,"t":0.4,"event":"StagesController.StageStarted","args":[4,"moreFail/04"]})"
    "\n"
    R"({"frame":10,"t":1.0,"event":"StressController.LevelChanged","args":[0.42]})"
    "\n"
    R"({"frame":11,"t":2.0,"event":"Tooth.IssueFixed","args":["Tooth 11","Plaque"]})"
    "\n"
    R"({"frame":12,"t":3.0,"log":"Tooth.IssueFixed is not an event when it is a log line","level":"info"})"
    "\n"
    R"({"frame":13,"t":4.0,"event":"Tooth.IssueFixed","args":["Tooth 21","Plaque"]})"
    "\n"
    R"({"frame":14,"t":5.0,"event":"StressController.LevelChanged","args":[1]})"
    "\n"
    R"({"frame":14,"t":5.0,"event":"StagesController.StageFinished","args":[4,false,false]})"
    "\n"
    R"({"frame":14,"t":5.0,"event":"GoldController.StageGoldDefined","args":[7]})"
    "\n"
    R"({"frame":15,"t":6.0,"event":"Tooth.IssueFixed","args":["Tooth 31","Plaque"]})"
    "\n"
    R"({"frame":40,"t":9.5,"event":"StagesController.RequestStageSpawn","args":[4,"moreFail/04"]})"
    "\n";

}  // namespace

TEST(BalanceTraceTest, EachSpawnIsAnAttemptWithItsGoldRepairsAndStress) {
    // Fed whole, and in pieces cut anywhere, as a file read while it grows comes.
    for (size_t piece : {trace.size(), size_t{1}, size_t{7}, size_t{64}}) {
        SCOPED_TRACE(piece);
        BalanceTrace reader;
        // substr shortens the last piece where fewer characters are left, so the whole trace is
        // fed whatever the piece size.
        for (size_t at = 0; at < trace.size(); at += piece)
            reader.Feed(std::string_view(trace).substr(at, piece));
        // Both spawns name stage 4, yet they stay two attempts: a replay must not overwrite the
        // loss.
        ASSERT_EQ(reader.attempts().size(), 2u);
        const BalanceTrace::Attempt& lost = reader.attempts()[0];
        EXPECT_EQ(lost.stage, 4);
        EXPECT_EQ(lost.spawned, "moreFail/04");
        EXPECT_TRUE(lost.finished);
        EXPECT_FALSE(lost.success);
        // The gold event comes after StageFinished, so a finished attempt still has to take it in.
        EXPECT_EQ(lost.gold, 7);
        EXPECT_EQ(lost.treatments, 2);             // not the log line, not the one after the finish
        EXPECT_DOUBLE_EQ(lost.peakStress, 1.0);    // not the 0.9 before the start
        EXPECT_DOUBLE_EQ(lost.progressedAt, 4.0);  // its last repair
        const BalanceTrace::Attempt& replay = reader.attempts()[1];
        EXPECT_FALSE(replay.finished);
        EXPECT_DOUBLE_EQ(replay.spawnedAt, 9.5);
        // With no repair yet, progress counts from the spawn, which gives idle time a starting
        // point.
        EXPECT_DOUBLE_EQ(replay.progressedAt, 9.5);
        // Counts finished attempts, not spawned ones: the replay is still open.
        EXPECT_EQ(reader.finishedCount(), 1);
        EXPECT_DOUBLE_EQ(reader.lastTime(), 9.5);
    }
}

TEST(BalanceTraceTest, AnUnfinishedLineWaitsForItsEnd) {
    BalanceTrace reader;
    const std::string line =
        R"({"frame":2,"t":0.03,"event":"StagesController.RequestStageSpawn","args":[0,"control/00"]})";
    reader.Feed(line);
    // The JSON is already complete here, but without the newline the reader can't know that
    // nothing more follows.
    EXPECT_TRUE(reader.attempts().empty());
    // The newline alone completes the line, which shows that the earlier text was kept.
    reader.Feed("\n");
    ASSERT_EQ(reader.attempts().size(), 1u);
    EXPECT_EQ(reader.attempts()[0].spawned, "control/00");
}
