#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

// The stage where a treatment first comes up, played by the bot headless from a new data directory, and
// the guide steps it must teach there, each under its stored key.
struct Taught {
    int stage;
    std::vector<std::string> steps;  // "task_2" with its key "ToothIssueDefinition_2"
};

class GuideRunTest : public ::testing::TestWithParam<Taught> {
protected:
    // Plays the stage once; the guide steps the trace logs, counted by step name.
    std::map<std::string, int> Play(const std::string& trace) {
        EXPECT_EQ(RunProcess({MOLAR_BINARY, "prefs", "set", "Stage", std::to_string(GetParam().stage),
                              "--data-dir", data.string()})
                      .exitCode,
                  0);
        const ProcessResult run = RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", "1", "--seed",
                                              "7", "--seconds", "600", "--data-dir", data.string(), "--trace",
                                              (temp.path() / trace).string()});
        EXPECT_EQ(run.exitCode, 0) << "the stage was lost or stuck:\n" << run.out << run.err;
        std::map<std::string, int> shown;
        for (const auto& e : ReadJsonLines(temp.path() / trace)) {
            if (!e.contains("log")) continue;
            const std::string line = e["log"];
            const std::string prefix = "引导 ";
            if (line.rfind(prefix, 0) != 0) continue;
            const std::string rest = line.substr(prefix.size());
            const std::string step = rest.substr(0, rest.find(' '));
            // Each step names the key it stores.
            EXPECT_NE(rest.find("ToothIssueDefinition_" + step.substr(5)), std::string::npos) << line;
            ++shown[step];
        }
        return shown;
    }

    TempDirectory temp;
    std::filesystem::path data = temp.path() / "data";
};

TEST_P(GuideRunTest, TheStepsShowOnceWithTheirKeysStoredAndNeverAgain) {
    const Taught& taught = GetParam();
    const std::map<std::string, int> first = Play("first.jsonl");
    std::map<std::string, int> expected;
    for (const std::string& step : taught.steps) expected[step] = 1;
    EXPECT_EQ(first, expected);

    const ProcessResult list = RunProcess({MOLAR_BINARY, "prefs", "list", "--data-dir", data.string()});
    ASSERT_EQ(list.exitCode, 0);
    for (const std::string& step : taught.steps)
        EXPECT_NE(list.out.find("ToothIssueDefinition_" + step.substr(5) + " = 1"), std::string::npos)
            << step << " in\n" << list.out;

    EXPECT_TRUE(Play("second.jsonl").empty()) << "a step shown once came back";
}

INSTANTIATE_TEST_SUITE_P(FirstMeetings, GuideRunTest,
                         ::testing::Values(Taught{2, {"task_2"}}, Taught{4, {"task_3_0", "task_3_1", "task_3_2"}},
                                           Taught{8, {"task_4"}}, Taught{12, {"task_6"}}),
                         [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

}  // namespace
