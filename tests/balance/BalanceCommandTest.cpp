/*
 * Feeds argument lists to the balance command and checks what comes back. Bad ones go through
 * RunBalanceCommand, which must return 2 and write to the error stream alone; good ones go through
 * BalanceArguments::Parse, whose fields are compared one at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "BalanceCommand.h"

TEST(BalanceCommandTest, ABadCommandLineExitsTwoWithOneLine) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--list", "nope"}, "unknown list \"nope\"; the lists are control, waterSuction,"},
        {{"--list"}, "--list needs a list name"},
        {{"--seeds", "0"}, "--seeds needs a whole number"},
        {{"--seeds", "three"}, "--seeds needs a whole number"},
        {{"--seeds"}, "--seeds needs a whole number"},
        {{"--jobs", "-1"}, "--jobs needs a whole number"},
        {{"--all", "--list", "control"}, "give --list or --all, not both"},
        {{"--out"}, "--out needs a directory"},
        {{"--fast"}, "unknown option: --fast"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        std::ostringstream out, err;
        EXPECT_EQ(RunBalanceCommand(c.args, MOLAR_CONTENT_DIR, out, err), 2);
        const std::string text = err.str();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: a case may give just the opening of its message, as the unknown list one
        // does.
        EXPECT_EQ(text.rfind(std::string("molar balance: ") + c.says, 0), 0u) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_TRUE(out.str().empty());
    }
}

TEST(BalanceCommandTest, ListsDefaultToControlAndAllMeansEveryList) {
    std::string error;
    const auto plain = BalanceArguments::Parse({}, &error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->lists, std::vector<std::string>{"control"});
    EXPECT_EQ(plain->seeds, 3);

    const auto all = BalanceArguments::Parse({"--all", "--seeds", "2", "--jobs", "4", "--out", "x"}, &error);
    ASSERT_TRUE(all) << error;
    EXPECT_EQ(all->lists, BalanceArguments::ListNames());
    // Pins the number of lists, so adding or removing one means changing this 12.
    EXPECT_EQ(all->lists.size(), 12u);
    EXPECT_EQ(all->seeds, 2);
    EXPECT_EQ(all->jobs, 4);

    // A repeated list is kept once, at its first place: arpu, moreFail, arpu gives arpu, moreFail.
    const auto two =
        BalanceArguments::Parse({"--list", "arpu", "--list", "moreFail", "--list", "arpu"}, &error);
    ASSERT_TRUE(two) << error;
    EXPECT_EQ(two->lists, (std::vector<std::string>{"arpu", "moreFail"}));
}
