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

TEST(TaskRowRunTest, EachStagesTasksAreTickedInOrderAndTheirTeethCountedDown) {
    TempDirectory temp;
    const Played run = Play(temp, 6, false);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.out << run.process.err;

    // A stage's row, from the issue list its teeth announce to the next stage's: the last tooth fixed ends
    // the stage within its own event, so the last count may come after the stage's end.
    struct Row {
        std::vector<std::string> kinds;
        std::vector<int> ticked, counted;
    };
    std::vector<Row> rows;
    for (const auto& line : run.lines) {
        const std::string text = Text(line);
        if (Name(line) == "TeethController.DefinedLevelIssues") {
            rows.emplace_back();
            for (const auto& kind : line["args"][0]) rows.back().kinds.push_back(kind);
        }
        if (rows.empty() || text.rfind("Task ", 0) != 0 || text.size() < 7) continue;
        const int order = text[5] - '0';
        if (text.find("ticked") != std::string::npos) rows.back().ticked.push_back(order);
        if (text.find("counted down") != std::string::npos) rows.back().counted.push_back(order);
    }
    ASSERT_GE(rows.size(), 6u);
    for (size_t stage = 0; stage < 6; ++stage) {
        const Row& row = rows[stage];
        std::vector<int> inOrder, countedTasks;
        for (int order = 0; order < static_cast<int>(row.kinds.size()); ++order) {
            inOrder.push_back(order);
            // An engraving is judged as a whole and has no count.
            if (row.kinds[static_cast<size_t>(order)] != "Engravings") countedTasks.push_back(order);
        }
        EXPECT_EQ(row.ticked, inOrder) << "stage " << stage;
        EXPECT_EQ(row.counted, countedTasks) << "stage " << stage;
    }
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
