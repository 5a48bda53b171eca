/*
 * Checks BalanceStageLine::Parse against a table of output lines, some well formed and some to be
 * refused. Each accepted line is compared field by field with the values beside it.
 */
#include <gtest/gtest.h>

#include "BalanceStageLine.h"

TEST(BalanceStageLineTest, ReadsTheBotsStageLines) {
    // Refused lines give no expected values; the remaining fields are zero-initialised and not
    // compared. A trailing accuracy or carriage return is accepted, while stage 0 or an unknown
    // trailing word is not.
    const struct {
        const char* line;
        bool parses;
        int stage;
        bool won;
        double seconds;
        double stress;
    } cases[] = {
        {"stage 1  won   23.5 s  peak stress 0.81", true, 1, true, 23.5, 0.81},
        {"stage 12  lost  104.0 s  peak stress 1.00", true, 12, false, 104.0, 1.0},
        {"stage 3  won   19.7 s  peak stress 0.80  accuracy 0.93", true, 3, true, 19.7, 0.80},
        {"stage 3  won   19.7 s  peak stress 0.80\r", true, 3, true, 19.7, 0.80},
        {"stage 0  won   1.0 s  peak stress 0.1", false},
        {"stage 2  tied  1.0 s  peak stress 0.1", false},
        {"stage 2  won   1.0 s  peak", false},
        {"stage 2  won   1.0 s  peak stress 0.1  speed 3", false},
        {"molar: cannot open the store", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto parsed = BalanceStageLine::Parse(c.line);
        // Has to be an assertion, because parsed is dereferenced below whenever c.parses is true.
        ASSERT_EQ(parsed.has_value(), c.parses);
        if (!parsed) continue;
        EXPECT_EQ(parsed->stage, c.stage);
        EXPECT_EQ(parsed->won, c.won);
        EXPECT_DOUBLE_EQ(parsed->seconds, c.seconds);
        EXPECT_DOUBLE_EQ(parsed->peakStress, c.stress);
    }
}
