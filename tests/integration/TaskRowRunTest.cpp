#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

// A new player's first six stages, played headless by the bot and read back from the trace: what the task
// row, the client's emojis and the collection show is told there by its events and debug lines.
struct Played {
    std::vector<nlohmann::json> lines;
    ProcessResult process;
};

Played Play(const TempDirectory& temp, int stages, bool unlocking) {
    const std::string data = (temp.path() / "data").string();
    if (unlocking) RunProcess({MOLAR_BINARY, "prefs", "set", "unlocking_clients", "1", "--data-dir", data});
    Played run;
    run.process = RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", std::to_string(stages),
                              "--seed", "1", "--seconds", "900", "--data-dir", data, "--trace",
                              (temp.path() / "t.jsonl").string()});
    run.lines = ReadJsonLines(temp.path() / "t.jsonl");
    return run;
}

std::string Name(const nlohmann::json& line) {
    return line.contains("event") ? line["event"].get<std::string>() : std::string();
}
std::string Text(const nlohmann::json& line) {
    return line.contains("log") ? line["log"].get<std::string>() : std::string();
}

TEST(TaskRowRunTest, EachStagesTasksAreTickedInOrderOnceTheirTeethAreCountedDown) {
    TempDirectory temp;
    const Played run = Play(temp, 6, false);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.out << run.process.err;

    size_t tasks = 0;
    std::vector<int> ticked, counted;
    std::vector<std::string> kinds;
    int stagesChecked = 0;
    for (const auto& line : run.lines) {
        const std::string event = Name(line);
        const std::string text = Text(line);
        if (event == "TeethController.DefinedLevelIssues") {
            tasks = line["args"][0].size();
            kinds.clear();
            for (const auto& kind : line["args"][0]) kinds.push_back(kind);
            ticked.clear();
            counted.clear();
        }
        if (text.rfind("Task ", 0) == 0 && text.size() > 6) {
            const int order = text[5] - '0';
            if (text.find("ticked") != std::string::npos) ticked.push_back(order);
            if (text.find("counted down") != std::string::npos) {
                // A task's teeth are all fixed before its tick shows.
                EXPECT_EQ(std::count(ticked.begin(), ticked.end(), order), 0) << "task " << order;
                counted.push_back(order);
            }
        }
        if (event == "StagesController.StageFinished") {
            const int stage = line["args"][0];
            std::vector<int> inOrder;
            for (int order = 0; order < static_cast<int>(tasks); ++order) inOrder.push_back(order);
            EXPECT_EQ(ticked, inOrder) << "stage " << stage;
            std::vector<int> countedTasks;
            for (int order = 0; order < static_cast<int>(tasks); ++order) {
                if (kinds[static_cast<size_t>(order)] != "Engravings") countedTasks.push_back(order);
            }
            EXPECT_EQ(counted, countedTasks) << "stage " << stage;
            ++stagesChecked;
        }
    }
    EXPECT_EQ(stagesChecked, 6);
}

TEST(TaskRowRunTest, EveryEmojiAnswersACleaningStageAStageEndOrAToothPartCutAway) {
    TempDirectory temp;
    const Played run = Play(temp, 6, false);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.out << run.process.err;

    long long frame = -1;
    bool cause = false;
    int emojis = 0, stageEnds = 0;
    for (const auto& line : run.lines) {
        if (line["frame"].get<long long>() != frame) {
            frame = line["frame"];
            cause = false;
        }
        const std::string event = Name(line);
        if (event == "TeethController.CleaningStageChanged" || event == "StagesController.StageFinished" ||
            (event == "SharpeningFragment.Removed" && line["args"][0] == false))
            cause = true;
        if (event == "StagesController.StageFinished") ++stageEnds;
        if (event.rfind("EmojisController.RequesteEmojiOn", 0) == 0) {
            EXPECT_TRUE(cause) << "an emoji with nothing to answer at frame " << frame;
            ++emojis;
        }
    }
    // The first cleaning stage of the game always speaks, and the stages are long enough for their ends to.
    EXPECT_GE(emojis, 6);
    EXPECT_EQ(stageEnds, 6);
}

TEST(TaskRowRunTest, WithClientsToCollectTheFourthClientIsAnnouncedAndTheCountGrows) {
    TempDirectory temp;
    const Played run = Play(temp, 4, true);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.out << run.process.err;

    std::vector<int> counts;
    std::vector<bool> popUps;
    int announced = 0;
    for (const auto& line : run.lines) {
        const std::string event = Name(line);
        if (event == "ClientsController.UnlockedClientsAmountChanged") counts.push_back(line["args"][0]);
        if (event == "ClientsController.ClientUnlocked") popUps.push_back(line["args"][1]);
        if (event == "Window(ClientUnlocked).Opened") {
            ++announced;
            EXPECT_EQ(popUps.size(), 3u) << "the announcement opened for another client than the fourth";
        }
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(popUps, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(announced, 1);
}

}  // namespace
