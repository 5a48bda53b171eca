/*
 * Runs the prefs command inside the test process with given arguments, data directory and output
 * streams, then checks the status, the texts and what is left on disk. The store is closed again
 * after a command, so a value seen by a later call has gone through the file. Status 0 means done,
 * 1 a missing key or an unusable directory, and 2 arguments that were refused before the disk was
 * touched.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PrefsTempDir.h"
#include "platform/prefs/Prefs.h"

#include "PrefsCommand.h"

namespace {

struct CommandResult {
    int status;
    std::string out;
    std::string err;
};

class PrefsCommandTest : public testing::Test {
protected:
    // Uses fresh streams for each call, so a result holds the text of that call alone.
    CommandResult Run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        int status = RunPrefsCommand(args, _dataDir, out, err);
        return {status, out.str(), err.str()};
    }

    PrefsTempDir _dir;
    // Built from _dir, so it must be declared after it. The fixture does not create this
    // directory, which lets tests see from its existence whether a command touched the disk.
    std::filesystem::path _dataDir = _dir.path() / "data" / "molar";
};

TEST_F(PrefsCommandTest, SetGetListDeleteRoundTrip) {
    EXPECT_EQ(Run({"set", "Stage", "7"}).status, 0);
    EXPECT_EQ(Run({"set", "Name", "Ana \"the\" dentist"}).status, 0);
    // --string overrides the choice made from the content: 42 is stored as text and listed in
    // quotes, while get prints both kinds bare.
    EXPECT_EQ(Run({"set", "Code", "42", "--string"}).status, 0);
    CommandResult quiet = Run({"set", "Note", "line\nnext\t\x01 关"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out + quiet.err, "");
    EXPECT_TRUE(std::filesystem::exists(_dataDir / "prefs.db"));
    EXPECT_TRUE(Prefs::path().empty()) << "the command must close the store";

    CommandResult stage = Run({"get", "Stage"});
    EXPECT_EQ(stage.status, 0);
    EXPECT_EQ(stage.out, "7\n");
    EXPECT_EQ(Run({"get", "Name"}).out, "Ana \"the\" dentist\n");
    EXPECT_EQ(Run({"get", "Code"}).out, "42\n");

    CommandResult list = Run({"list"});
    EXPECT_EQ(list.status, 0);
    // Sorted by key, not in the order of the sets. Control characters and quotes are escaped,
    // which keeps an entry on one line; other text such as 关 passes unchanged.
    EXPECT_EQ(list.out,
              "Code = \"42\"\n"
              "Name = \"Ana \\\"the\\\" dentist\"\n"
              "Note = \"line\\nnext\\t\\u0001 关\"\n"
              "Stage = 7\n");

    EXPECT_EQ(Run({"delete", "Stage"}).status, 0);
    // Deleting a key that is already gone succeeds, unlike getting one.
    EXPECT_EQ(Run({"delete", "Stage"}).status, 0);
    CommandResult missing = Run({"get", "Stage"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "no such key: Stage\n");
}

// The number is stored, not its spelling: +3 is listed as 3, and 007 as 7. A space, a second sign,
// a hex prefix or a fraction makes the value text. Every case reuses the key K, so the single
// listed line also shows that a set replaces the kind along with the value.
TEST_F(PrefsCommandTest, SetStoresWholeDecimal32BitTextAsIntAndTheRestAsString) {
    struct Case {
        std::string value;
        std::string listed;
    };
    const std::vector<Case> cases = {
        {"0", "0"},
        {"-2147483648", "-2147483648"},
        {"2147483647", "2147483647"},
        {"+3", "3"},
        {"007", "7"},
        {"", "\"\""},
        {"-", "\"-\""},
        {"+-3", "\"+-3\""},
        {" 5", "\" 5\""},
        {"5x", "\"5x\""},
        {"0x10", "\"0x10\""},
        {"1.5", "\"1.5\""},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Run({"set", "K", c.value}).status, 0) << c.value;
        EXPECT_EQ(Run({"list"}).out, "K = " + c.listed + "\n") << c.value;
    }
}

// Covers missing, surplus and unknown words. Command names are case-sensitive, so LIST is refused.
TEST_F(PrefsCommandTest, BadArgumentsPrintUsageAndTouchNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"list", "extra"},
        {"get"},
        {"get", "a", "b"},
        {"set", "k"},
        {"set", "k", "v", "--int"},
        {"set", "k", "v", "--string", "more"},
        {"delete"},
        {"delete", "a", "b"},
        {"LIST"},
        {"frobnicate", "k"},
    };
    for (const std::vector<std::string>& args : cases) {
        CommandResult result = Run(args);
        std::string joined;
        for (const std::string& a : args) joined += a + " ";
        EXPECT_EQ(result.status, 2) << joined;
        EXPECT_EQ(result.out, "") << joined;
        EXPECT_NE(result.err.find("usage: molar prefs"), std::string::npos) << joined;
    }
    EXPECT_FALSE(std::filesystem::exists(_dataDir));
}

// A number that does not fit would be stored as text and read back by the game as no value; a key that
// is empty or holds a line break is a slip. Each is refused with one line, before anything is touched.
TEST_F(PrefsCommandTest, NumbersThatDoNotFitAndUnusableKeysAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* problem;
    };
    // The last two numbers lie one step outside the 32-bit range: 2147483647 and -2147483648 would
    // still fit.
    const std::vector<Case> cases = {
        {{"set", "Gold", "3000000000"}, "does not fit a stored whole number"},
        {{"set", "Gold", "2147483648"}, "does not fit a stored whole number"},
        {{"set", "Gold", "-2147483649"}, "does not fit a stored whole number"},
        {{"set", "", "1"}, "a key must be non-empty"},
        {{"set", "Sta\nge", "1"}, "a key must be non-empty"},
        {{"get", ""}, "a key must be non-empty"},
        {{"delete", "a\tb"}, "a key must be non-empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + (c.args.size() > 2 ? c.args[2] : ""));
        CommandResult result = Run(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(c.problem), std::string::npos) << result.err;
        // A single line break means one message without the usage text, and also that a line break
        // inside a key is not echoed raw.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(_dataDir));
    // Text that happens to be digits can still be stored as text on purpose.
    ASSERT_EQ(Run({"set", "Gold", "3000000000", "--string"}).status, 0);
    EXPECT_EQ(Run({"list"}).out, "Gold = \"3000000000\"\n");
}

// A plain file takes the place of the data directory. The arguments are good, so the status is 1
// rather than 2.
TEST_F(PrefsCommandTest, DataDirectoryThatCannotBeMadeIsAnError) {
    std::filesystem::create_directories(_dataDir.parent_path());
    std::ofstream(_dataDir) << "a file where the directory should be";
    CommandResult result = Run({"set", "Stage", "1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(_dataDir.string()), std::string::npos) << result.err;
}

}  // namespace
