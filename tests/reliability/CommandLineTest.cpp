/*
 * Runs the game binary as a child process with various arguments and checks its exit status and
 * what it prints. Molar covers runs in the current directory, while the content folder test calls
 * RunProcess directly because it has to start the game elsewhere. Scenario and content files are
 * written to a temporary directory made for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/Process.h"

namespace {

// Takes the arguments by value, so putting the binary's path in front leaves the caller's list as
// it was.
ProcessResult Molar(std::vector<std::string> args) {
    args.insert(args.begin(), MOLAR_BINARY);
    return RunProcess(args);
}

// Every bad command line stops before anything runs, with status 2 and one line that names the problem.
TEST(CommandLineTest, EachBadCommandLineExitsTwoWithOneLineNamingIt) {
    TempDirectory dir;
    // Only named here, not created: the check after the loop relies on the folder existing only if
    // a rejected run made it.
    const std::string data = (dir.path() / "data").string();
    const std::string folder = dir.path().string();
    struct Case {
        std::vector<std::string> args;
        // A part of the expected error text, not the whole line.
        std::string problem;
    };
    // The numeric cases sit just outside what is accepted or far beyond it: 2147483648 is one more
    // than the largest 32-bit signed integer. Where an option's value is left out, the option
    // after it must not be taken as the value.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--headless", "--trace", "--verbose"}, "--trace needs a value"},
        {{"--channel", "--headless"}, "--channel needs"},
        {{"--headless", "--seconds", "1e300"}, "--seconds needs"},
        {{"--headless", "--seconds", "-2"}, "--seconds needs"},
        {{"--headless", "--frames", "99999999999999"}, "--frames needs"},
        {{"--headless", "--seed", "-1"}, "--seed needs"},
        {{"--headless", "--autoplay", "--stages", "2147483648"}, "--stages needs"},
        {{"--headless", "--scenario", folder, "--data-dir", data}, "is a folder"},
        {{"--headless", "--scenario", folder + "/missing.jsonl", "--data-dir", data}, "cannot read the scenario"},
        {{"--headless", "--content-dir", folder + "/missing"}, "--content-dir " + folder + "/missing"},
        {{"content", "check", "--content-dir", folder + "/missing"}, "--content-dir " + folder + "/missing"},
        {{"prefs", "set", "Gold", "3000000000", "--data-dir", data}, "does not fit"},
        {{"prefs", "set", "", "1", "--data-dir", data}, "a key must be non-empty"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        ProcessResult run = Molar(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
        // Exactly one newline means one finished line, so a usage text or a second message would
        // fail the case.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(data));
}

// A "content" folder where the game happens to be started is not the game's: only --content-dir names
// another one.
TEST(CommandLineTest, AContentFolderInTheWorkingDirectoryIsNotTheGames) {
    TempDirectory dir;
    // The JSON is cut off on purpose: a run that read this file instead of the game's own could
    // not parse it.
    WriteFile(dir.path() / "content" / "economy" / "GoldConfig.json", "{\"type\": \"GoldConfig\", \"assets\": [");
    // env changes the directory before it starts the game, so a relative MOLAR_BINARY would be
    // looked up in the temporary folder.
    ProcessResult run = RunProcess({"/usr/bin/env", "-C", dir.path().string(), MOLAR_BINARY, "content", "check"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(std::string("records in ") + MOLAR_CONTENT_DIR), std::string::npos) << run.out;
}

TEST(CommandLineTest, AScenarioActionPastTheRunsEndIsNamed) {
    TempDirectory dir;
    const std::filesystem::path scenario = dir.path() / "late.jsonl";
    WriteFile(scenario, "{\"t\":0.1,\"press\":[10,10]}\n{\"t\":0.2,\"release\":[10,10]}\n{\"t\":9,\"press\":[1,1]}\n");
    ProcessResult run = Molar({"--headless", "--seconds", "1", "--scenario", scenario.string(), "--data-dir",
                               (dir.path() / "data").string()});
    // A late action is reported but does not fail the run.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("late.jsonl:3: the action at t=9 comes after the run ends"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("late.jsonl:2"), std::string::npos) << run.err;
}

}  // namespace
