/*
 * Feeds BalanceStats::Aggregate a handful of hand-written rows and checks the figures it derives.
 * Rows are grouped by list, then by bot, then by stage, and the spread at a stage is taken over
 * its seeds. The numbers are small enough to work out by hand from the table.
 */
#include <gtest/gtest.h>

#include "BalanceStats.h"

namespace {

const BalanceStats::Line& BotLine(const BalanceStats::List& list, const std::string& bot) {
    for (const BalanceStats::Line& line : list.bots) {
        if (line.bot == bot) return line;
    }
    // Throwing names the missing bot and fails the test, where a returned reference would have
    // nothing to refer to.
    throw std::runtime_error("no line for " + bot);
}

}  // namespace

TEST(BalanceStatsTest, SpreadOverSeedsPerStageAndFailuresCounted) {
    const std::vector<BalanceRow> rows = {
        // list, stage, seed, bot, result, seconds, stress, gold, treatments
        {"moreFail", 1, 1, "human", "won", 10, 0.5, 10, 2},
        {"moreFail", 1, 2, "human", "lost", 30, 1.0, 4, 1},
        {"moreFail", 1, 3, "human", "won", 20, 0.6, 7, 2},
        {"moreFail", 2, 1, "human", "won", 5, 0.2, 5, 1},
        {"moreFail", 2, 2, "human", "won", 7, 0.3, 6, 1},
        {"moreFail", 2, 3, "human", "stuck", 600, 0.4, 0, 0},
        {"moreFail", 1, 1, "plain", "won", 8, 0.4, 10, 2},
        {"moreFail", 2, 1, "plain", "won", 4, 0.2, 5, 1},
        {"control", 1, 1, "plain", "won", 9, 0.3, 3, 1},
    };
    const std::vector<BalanceStats::List> lists = BalanceStats::Aggregate(rows);
    // Lists keep the order in which the rows first name them, so moreFail stays before control.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].name, "moreFail");
    EXPECT_EQ(lists[1].name, "control");
    ASSERT_EQ(lists[0].bots.size(), 2u);
    EXPECT_EQ(lists[0].bots[0].bot, "plain");  // plain first, whatever the rows' order

    const BalanceStats::Line& human = BotLine(lists[0], "human");
    // Three seeds times two stages; the wins are seeds 1 and 3 at stage 1 and seeds 1 and 2 at
    // stage 2.
    EXPECT_EQ(human.played, 6);
    EXPECT_EQ(human.won, 4);
    EXPECT_EQ(human.lost, 1);
    EXPECT_EQ(human.stuck, 1);
    ASSERT_EQ(human.stages.size(), 2u);

    const BalanceStats::Stage& first = human.stages[0];
    EXPECT_EQ(first.stage, 1);
    EXPECT_EQ(first.seeds, 3);
    EXPECT_EQ(first.failures, 1);
    EXPECT_DOUBLE_EQ(first.seconds.min, 10);
    EXPECT_DOUBLE_EQ(first.seconds.max, 30);
    // The lost run's 30 seconds count as well: (10 + 30 + 20) / 3 = 20.
    EXPECT_DOUBLE_EQ(first.seconds.mean, 20);
    EXPECT_DOUBLE_EQ(first.peakStress.max, 1.0);
    EXPECT_DOUBLE_EQ(first.peakStress.min, 0.5);

    // Gold so far adds each seed's own stages: seed 1 10+5, seed 2 4+6, seed 3 7+0.
    const BalanceStats::Stage& second = human.stages[1];
    // Seed 3 is stuck here, and stuck counts as a failure just as lost does at stage 1.
    EXPECT_EQ(second.failures, 1);
    EXPECT_DOUBLE_EQ(second.goldSoFar.min, 7);
    EXPECT_DOUBLE_EQ(second.goldSoFar.max, 15);
    EXPECT_DOUBLE_EQ(second.goldSoFar.mean, (15 + 10 + 7) / 3.0);

    const BalanceStats::Line& plain = BotLine(lists[0], "plain");
    EXPECT_EQ(plain.won, 2);
    EXPECT_EQ(plain.stages[1].failures, 0);
    // The plain bot has one seed, so the mean is that seed's own sum, 10 + 5.
    EXPECT_DOUBLE_EQ(plain.stages[1].goldSoFar.mean, 15);
}
