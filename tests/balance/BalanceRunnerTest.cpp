/*
 * Runs BalanceRunner against a small program that plays stages instantly and checks the rows and
 * errors that come back. ListOf and FakeGame make the inputs, a list of stage records and the
 * runner's settings. The first test splits a list into jobs and compares each row with the outcome
 * scripted for its stage number. The second hands over one job whose flag selects the wrong list
 * and expects a single error and no rows.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <map>

#include "BalanceRunner.h"
#include "platform/log/Log.h"

namespace {

BalanceJobs::StageListInfo ListOf(const std::string& name, const std::string& flag, int stages) {
    BalanceJobs::StageListInfo list{name, flag, {}};
    char record[64];
    for (int i = 0; i < stages; ++i) {
        // Records count from 0 with two digits, so index 3 of waterSuction gives waterSuction/03,
        // the form the spawn events carry.
        std::snprintf(record, sizeof record, "%s/%02d", name.c_str(), i);
        list.stageNames.push_back(record);
    }
    return list;
}

BalanceRunner::Settings FakeGame(const std::string& tag) {
    BalanceRunner::Settings settings;
    settings.binary = MOLAR_FAKE_GAME;
    settings.contentDir = MOLAR_CONTENT_DIR;
    // The tag and process id keep tests, and test processes running side by side, out of each
    // other's folder.
    settings.workDir =
        std::filesystem::temp_directory_path() / ("balance-runner-" + tag + "-" + std::to_string(getpid()));
    settings.concurrency = 3;
    return settings;
}

}  // namespace

TEST(BalanceRunnerTest, LostAndStuckStagesAreRecordedAndTheRunGoesOnAfterThem) {
    Log::SetConsoleEnabled(false);
    const std::vector<BalanceJobs::StageListInfo> lists = {ListOf("waterSuction", "water_suction", 9)};
    const BalanceRunner::Settings settings = FakeGame("go-on");
    BalanceRunner runner(settings, BalanceJobs::Split(lists, 2));
    std::vector<BalanceRow> rows;
    std::vector<std::string> errors;
    int lastDone = 0;
    const bool ok =
        runner.Run(&rows, &errors, [&](const BalanceRunner::Progress& p) { lastDone = p.stagesDone; });
    // Reported before the assertion below, which would end the test without showing the reasons.
    for (const std::string& error : errors) ADD_FAILURE() << error;
    ASSERT_TRUE(ok);
    // Lost and stuck stages count as done too: 4 jobs of 8 stages make 32.
    EXPECT_EQ(lastDone, 4 * 8);
    EXPECT_FALSE(std::filesystem::exists(settings.workDir));

    // Every job has each of its 8 stages once, in order.
    std::map<std::pair<unsigned, std::string>, std::vector<const BalanceRow*>> byJob;
    // The map points into rows, so rows must not change from here on.
    for (const BalanceRow& row : rows) byJob[{row.seed, row.bot}].push_back(&row);
    ASSERT_EQ(byJob.size(), 4u);
    for (const auto& [job, jobRows] : byJob) {
        SCOPED_TRACE(std::to_string(job.first) + " " + job.second);
        ASSERT_EQ(jobRows.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            const BalanceRow& row = *jobRows[static_cast<size_t>(i)];
            EXPECT_EQ(row.list, "waterSuction");
            EXPECT_EQ(row.stage, i + 1);
            const bool human = job.second == "human";
            // For the human bot index 5 is stuck and indexes 2 and 6 are lost; rows after them
            // exist only if the run was taken up again at the next stage.
            const char* expected = human && i == 5 ? "stuck" : human && i % 4 == 2 ? "lost" : "won";
            EXPECT_EQ(row.result, expected) << "stage " << row.stage;
            if (row.result == "stuck") {
                // The stand-in repairs nothing after the start: given up for idling, before the limit in all.
                EXPECT_GT(row.gameSeconds, settings.stuckIdle);
                EXPECT_LE(row.gameSeconds, 300);
                continue;
            }
            EXPECT_EQ(row.gold, i + 10);
            EXPECT_EQ(row.treatments, i % 3 + 1);
            EXPECT_DOUBLE_EQ(row.peakStress, row.result == "won" ? 0.5 : 1.0);
        }
    }
}

TEST(BalanceRunnerTest, ARunOnAnotherListThanAskedBreaksOff) {
    Log::SetConsoleEnabled(false);
    // The flag names no list the stand-in knows, so it plays control where waterSuction was asked.
    const std::vector<BalanceJobs::StageListInfo> lists = {ListOf("waterSuction", "no_such_flag", 3)};
    // The job holds a pointer into lists, so lists has to outlive the runner.
    BalanceRunner runner(FakeGame("wrong"), {{&lists[0], 1, false, 2}});
    std::vector<BalanceRow> rows;
    std::vector<std::string> errors;
    EXPECT_FALSE(runner.Run(&rows, &errors, nullptr));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("spawned control/00 where the list has waterSuction/00"), std::string::npos)
        << errors[0];
    EXPECT_TRUE(rows.empty());
}
