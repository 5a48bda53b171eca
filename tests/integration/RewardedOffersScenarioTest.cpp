// The rewarded offers played headless through the pointer. A won stage comes from the bot: its tool's path
// is replayed as a drag, so that a scenario can go on past the win and tap the multiply offer, which the
// bot never does. The trace and the stored values tell what each tap earned.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* seed = "3";

class RewardedOffersScenarioTest : public ::testing::Test {
protected:
    // The replay follows the bot's plaque tool; a second tool would start from a place of its own, so the
    // bonus stage keeps only its plaque, as the first stage has. Its client is calm too: the replay holds
    // the finger down where the bot lifted it to let the stress fall.
    void SetUp() override {
        fs::copy(MOLAR_CONTENT_DIR, content, fs::copy_options::recursive);
        const fs::path control = content / "stages" / "control.json";
        nlohmann::ordered_json list = nlohmann::ordered_json::parse(ReadFile(control));
        ASSERT_TRUE(list["assets"][9]["bonusLevel"].get<bool>());
        list["assets"][9].erase("teethIssues");
        list["assets"][9]["stress"] = 0.3;
        WriteFile(control, list.dump(2));
    }
    void Prefs(const std::string& key, const std::string& value) {
        ASSERT_EQ(
            RunProcess({MOLAR_BINARY, "prefs", "set", key, value, "--data-dir", data.string()}).exitCode, 0);
    }
    std::string Stored(const std::string& key) const {
        std::string out = RunProcess({MOLAR_BINARY, "prefs", "get", key, "--data-dir", data.string()}).out;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }
    // A run of `lines` on a data directory of its own, started at `stage`; its trace's events.
    std::vector<Json> Play(const std::string& name, int stage, const std::string& lines, double seconds,
                           const fs::path& dataDir) {
        const fs::path scenario = temp.path() / (name + ".jsonl");
        const fs::path trace = temp.path() / (name + "-trace.jsonl");
        WriteFile(scenario, lines);
        EXPECT_EQ(RunProcess({MOLAR_BINARY, "prefs", "set", "Stage", std::to_string(stage), "--data-dir",
                              dataDir.string()})
                      .exitCode,
                  0);
        ProcessResult run = RunProcess({MOLAR_BINARY, "--headless", "--seconds", std::to_string(seconds),
                                        "--seed", seed, "--scenario", scenario.string(), "--trace",
                                        trace.string(), "--data-dir", dataDir.string(), "--content-dir",
                                        content.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return ReadTraceEvents(trace);
    }
    static std::vector<Json> Raised(const std::vector<Json>& events, const std::string& name) {
        std::vector<Json> found;
        for (const auto& e : events)
            if (e["event"] == name) found.push_back(e);
        return found;
    }
    static std::string Line(const Json& action) { return action.dump() + "\n"; }

    // How far the tool moves, in its normalized position, for a pixel of drag: measured, so that the
    // replay follows the shipped tool's speed and bounds.
    double DragGain() {
        const std::string lines =
            Line({{"t", 1.0}, {"tap", "StartGameButton"}}) + Line({{"t", 4.0}, {"press", {540, 900}}}) +
            Line({{"t", 4.1}, {"move", {640, 900}}}) + Line({{"t", 4.5}, {"release", {640, 900}}});
        const auto moved = Raised(Play("gain", 0, lines, 5, temp.path() / "gain"),
                                  "ToolMover.ToolNormalizedPositionChanged");
        if (moved.empty()) return 0;
        return (moved.front()["args"][0].get<double>() - moved.back()["args"][0].get<double>()) / 100;
    }

    // The bot wins `stage`; the scenario taps the start button when the bot did and drags the finger so
    // that the tool follows the bot's tool, up to the end of the stage.
    std::string WinningDrag(int stage) {
        const fs::path botData = temp.path() / ("bot" + std::to_string(stage));
        const fs::path botTrace = temp.path() / ("bot" + std::to_string(stage) + ".jsonl");
        EXPECT_EQ(RunProcess({MOLAR_BINARY, "prefs", "set", "Stage", std::to_string(stage), "--data-dir",
                              botData.string()})
                      .exitCode,
                  0);
        ProcessResult bot =
            RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", "1", "--seed", seed, "--data-dir",
                        botData.string(), "--trace", botTrace.string(), "--content-dir", content.string()});
        EXPECT_EQ(bot.exitCode, 0) << bot.out << bot.err;
        const double gain = DragGain();
        EXPECT_GT(gain, 0);
        if (gain <= 0) return {};

        std::ostringstream out;
        bool pressed = false;
        double h0 = 0, v0 = 0;
        const double x0 = 540, y0 = 864;
        Json last;
        for (const auto& e : ReadTraceEvents(botTrace)) {
            const double t = e["t"];
            if (e["event"] == "StartGameButton.RequestGameStart") {
                // A tap is taken a frame and a bit after it is due.
                out << Line({{"t", t - 0.045}, {"tap", "StartGameButton"}});
            } else if (e["event"] == "ToolMover.ToolNormalizedPositionChanged") {
                const double h = e["args"][0], v = e["args"][1];
                if (!pressed) {
                    h0 = h;
                    v0 = v;
                    out << Line({{"t", t - 0.02}, {"press", {x0, y0}}});
                    pressed = true;
                }
                last = Json::array({x0 - (h - h0) / gain, y0 + (v - v0) / gain});
                out << Line({{"t", t - 0.008}, {"move", last}});
            } else if (e["event"] == "StagesController.StageFinished") {
                out << Line({{"t", t + 0.1}, {"release", last}});
                break;
            }
        }
        return out.str();
    }

    TempDirectory temp;
    fs::path data = temp.path() / "data";
    fs::path content = temp.path() / "content";
};

TEST_F(RewardedOffersScenarioTest, TheMultiplyOfferPaysThreeTimesTheStageGoldAndFiveTimesOnABonusStage) {
    const struct {
        int stage;
        int times;
    } cases[] = {{0, 3}, {9, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        const std::string drag = WinningDrag(c.stage);
        ASSERT_FALSE(drag.empty());
        const fs::path dataDir = temp.path() / ("multiply" + std::to_string(c.stage));
        // When the replayed drag wins, on a run of its own: the tap must come after it.
        const auto won =
            Raised(Play("won", c.stage, drag, 30, dataDir / "probe"), "StagesController.StageFinished");
        ASSERT_FALSE(won.empty());
        ASSERT_EQ(won[0]["args"], Json::array({c.stage, true, false})) << "the replayed drag did not win";
        const double finishedAt = won[0]["t"];

        // Tapped once the finish window is fully shown, on a new player's data; the ad's countdown waited
        // out.
        const auto events =
            Play("multiply", c.stage, drag + Line({{"t", finishedAt + 4.5}, {"tap", "DoubleGoldButton"}}),
                 finishedAt + 12, dataDir);
        const auto offered = Raised(events, "DoubleGoldButton.DoubleGoldPurchaseLocation");
        ASSERT_EQ(offered.size(), 1u);
        EXPECT_EQ(offered[0]["args"], Json::array({true}));
        const auto defined = Raised(events, "GoldController.StageGoldDefined");
        ASSERT_EQ(defined.size(), 1u);
        const int stageGold = defined[0]["args"][0];
        EXPECT_GT(stageGold, 0);
        const auto started = Raised(events, "DoubleGoldButton.DoubleGoldPurchaseStarted");
        const auto doubled = Raised(events, "GoldController.GoldDoubled");
        ASSERT_EQ(started.size(), 1u);
        ASSERT_EQ(doubled.size(), 1u);
        EXPECT_EQ(Raised(events, "DoubleGoldButton.MultiplyGoldRequested").size(), 1u);
        EXPECT_GE(doubled[0]["t"].get<double>() - started[0]["t"].get<double>(), 4.9) << "the ad's countdown";
        EXPECT_EQ(doubled[0]["args"][0], (c.times - 1) * stageGold);
        // A new player: the balance is the stage's gold and its multiple.
        EXPECT_EQ(Raised(events, "GoldController.GoldAmountChanged").back()["args"][0], c.times * stageGold);
        const std::string stored =
            RunProcess({MOLAR_BINARY, "prefs", "get", "Gold", "--data-dir", dataDir.string()}).out;
        EXPECT_EQ(stored.substr(0, stored.find('\n')), std::to_string(c.times * stageGold));
    }
}

TEST_F(RewardedOffersScenarioTest, TheSkipOfferFinishesTheStageAsSkippedAfterTheAdsCountdown) {
    const auto events =
        Play("skip", 0,
             Line({{"t", 1.0}, {"tap", "StartGameButton"}}) + Line({{"t", 3.0}, {"tap", "SkipLevelButton"}}),
             12, data);
    const auto offered = Raised(events, "SkipLevelButton.SkipLevelPurchaseLocation");
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0]["args"], Json::array({true}));
    const auto announced = Raised(events, "SkipLevelButton.SkipLevelRequested_start");
    const auto finished = Raised(events, "StagesController.StageFinished");
    ASSERT_EQ(announced.size(), 1u);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["args"], Json::array({0, true, true}));
    EXPECT_GE(finished[0]["t"].get<double>() - announced[0]["t"].get<double>(), 4.9) << "the ad's countdown";
    EXPECT_EQ(Raised(events, "SkipLevelButton.SkipLevelPurchaseCompleted").size(), 1u);
    // A skip is a success: the next stage is stored, and the multiply offer comes as after any win.
    EXPECT_EQ(Stored("Stage"), "1");
    const auto multiply = Raised(events, "DoubleGoldButton.DoubleGoldPurchaseLocation");
    ASSERT_EQ(multiply.size(), 1u);
    EXPECT_EQ(multiply[0]["args"], Json::array({true}));
}

}  // namespace
