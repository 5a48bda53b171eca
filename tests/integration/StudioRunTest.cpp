/*
 * Plays the game binary once per suite as a child process and checks what it left behind: a trace
 * of events and a file of analytics records. The fixture keeps the temporary directory, the
 * process result and the parsed trace in static members, so the tests read one run and none of
 * them changes it. Each test first asserts the exit code, then walks the trace in order with a few
 * running variables. Expected values come from the authored content files or from the trace
 * itself, so retuned costs or multipliers need no edit here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;
using Ordered = nlohmann::ordered_json;

// Ten stages of a new player with the studio's profit bonus switched on, played by the bot headless: the
// studio's upgrades as the authored list prices them, the bonus they pay, and the analytics records.
class StudioRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempDirectory();
        // The preference has to be stored in the same data directory before the game starts, as
        // the run below reads its state from there.
        const ProcessResult flag = RunProcess(
            {MOLAR_BINARY, "prefs", "set", "studio_profit_multiplier", "1", "--data-dir", data().string()});
        // A failed preference command takes the place of the run's result, so each test stops at
        // its exit code assertion and prints that command's output.
        run = new ProcessResult(
            flag.exitCode != 0 ? flag
                               : RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", "10",
                                             "--seed", "7", "--seconds", "900", "--data-dir", data().string(),
                                             "--trace", (temp->path() / "t.jsonl").string()}));
        trace = new std::vector<nlohmann::json>(ReadTraceEvents(temp->path() / "t.jsonl"));
    }
    static void TearDownTestSuite() {
        delete trace;
        delete run;
        delete temp;
    }
    // Dereferences temp, so it can be called only between SetUpTestSuite and TearDownTestSuite.
    static fs::path data() { return temp->path() / "data"; }

    // The index is the level before the upgrade: element 0 is what the first upgrade costs in won
    // stages.
    static std::vector<int> AuthoredCosts() {
        std::vector<int> costs;
        const auto content = nlohmann::json::parse(
            ReadFile(fs::path(MOLAR_CONTENT_DIR) / "economy" / "StudioUpgradesConfig.json"));
        for (const auto& upgrade : content["assets"]["StudioUpgradesConfig"]["Upgrades"])
            costs.push_back(upgrade["costInStages"]);
        return costs;
    }
    static float PerLevel() {
        const auto content =
            nlohmann::json::parse(ReadFile(fs::path(MOLAR_CONTENT_DIR) / "economy" / "GoldConfig.json"));
        return content["assets"]["GoldConfig"]["upgradePerLevelGoldMultiplier"];
    }
    // Parsed as ordered_json because the plain json type sorts its keys, and the order of the keys
    // as written is tested below. Every line must be a whole JSON value; a blank one would throw.
    static std::vector<Ordered> Analytics() {
        std::vector<Ordered> records;
        std::istringstream text(ReadFile(data() / "analytics.jsonl"));
        for (std::string line; std::getline(text, line);) records.push_back(Ordered::parse(line));
        return records;
    }

    // Static because GoogleTest builds a new fixture object for each test, while the run is played
    // once.
    static inline TempDirectory* temp = nullptr;
    static inline ProcessResult* run = nullptr;
    static inline std::vector<nlohmann::json>* trace = nullptr;
};

TEST_F(StudioRunTest, TheStudioGainsALevelAtEachAuthoredCostAndAnnouncesItAtTheNextStage) {
    ASSERT_EQ(run->exitCode, 0) << run->out << run->err;
    const std::vector<int> costs = AuthoredCosts();
    int level = 0, successesSinceUpgrade = 0, bought = 0;
    bool announcing = false;
    for (const auto& line : *trace) {
        const std::string event = line["event"];
        // Lost stages don't count towards a cost. The win must be traced before the upgrade it
        // pays for, or the count below would be one short.
        if (event == "StagesController.StageFinished" && line["args"][1] == true) ++successesSinceUpgrade;
        if (event == "StudioUpgradesController.StudioUpgraded" && line["args"][1] == true) {
            // Fatal, because the next lines index costs by level. The level still has its old
            // value here: it moves only at StudioLevelChanged, which must therefore follow the
            // upgrade in the trace.
            ASSERT_LT(level, static_cast<int>(costs.size()));
            EXPECT_EQ(successesSinceUpgrade, costs[static_cast<size_t>(level)]) << "upgrade " << level;
            EXPECT_EQ(line["args"][0]["costInStages"], costs[static_cast<size_t>(level)]);
            // Wins are not carried over: the next cost is counted from zero.
            successesSinceUpgrade = 0;
            ++bought;
            announcing = true;
        }
        if (event == "StudioUpgradesController.StudioLevelChanged") level = line["args"][0];
        // From an upgrade until this request, an opened window fails the test.
        if (event == "StagesController.RequestStageSpawn") announcing = false;
        if (event == "Window(StudioUpgraded).Opened") {
            EXPECT_FALSE(announcing) << "the window opened before the next stage was asked for";
        }
    }
    // Ten won stages buy the upgrades whose costs they cover.
    int expected = 0;
    // With costs of 2, 3, 4 and 5, say, ten wins leave 8, 5 and 1, and 1 doesn't cover 5, so three
    // upgrades are expected. The body both spends the cost and steps to the next one.
    for (int wins = 10;
         expected < static_cast<int>(costs.size()) && wins >= costs[static_cast<size_t>(expected)];)
        wins -= costs[static_cast<size_t>(expected++)];
    EXPECT_EQ(bought, expected);
    // Without this, costs too high for ten wins would let the test pass with nothing bought.
    EXPECT_GE(bought, 1);
    // Every upgrade needs its own window, including one bought at the last stage.
    size_t opened = 0;
    for (const auto& line : *trace) opened += line["event"] == "Window(StudioUpgraded).Opened" ? 1 : 0;
    EXPECT_EQ(opened, static_cast<size_t>(bought));
}

TEST_F(StudioRunTest, FromEachUpgradeOnEveryStagePaysTheLevelsShareOfItsGold) {
    ASSERT_EQ(run->exitCode, 0) << run->out << run->err;
    const float perLevel = PerLevel();
    int level = 0, paidAtALevel = 0;
    // -1 means no bonus reported since the last stage gold; 0 is a valid bonus, as at level 0.
    int lastBonus = -1;
    for (const auto& line : *trace) {
        const std::string event = line["event"];
        if (event == "StudioUpgradesController.StudioLevelChanged") level = line["args"][0];
        if (event == "GoldController.StudioUpgradeBonusEarned") {
            lastBonus = line["args"][0];
            EXPECT_NEAR(line["args"][1].get<double>(), 1 + perLevel * level, 1e-5);
        }
        if (event == "GoldController.StageGoldDefined") {
            ASSERT_GE(lastBonus, 0) << "the stage gold was defined without a bonus reported";
            // The stage gold already includes the bonus, so it is taken off to get the base the
            // share is computed from.
            const int earned = line["args"][0].get<int>() - lastBonus;
            // The share is rounded down: at 0.05 per level, level 2 and 55 earned, 5.5 pays 5. The
            // small addition keeps a product such as 14.99999, short of 15 only by float error,
            // from losing a coin.
            EXPECT_EQ(lastBonus, static_cast<int>(std::floor(perLevel * level * earned + 1e-4)))
                << "level " << level << ", " << earned << " earned";
            if (level > 0 && lastBonus > 0) ++paidAtALevel;
            // Forces each stage to report its own bonus before its gold.
            lastBonus = -1;
        }
    }
    EXPECT_GE(paidAtALevel, 1) << "no stage after an upgrade paid a bonus";
}

// The keys of each record, in order, with the kind of their values: s text, i integer, b boolean.
const std::map<std::string, std::vector<std::pair<std::string, char>>> recordKeys = {
    {"missionStarted",
     {{"teethSkin", 's'},
      {"gemsSkin", 's'},
      {"chairsSkin", 's'},
      {"softCurrencyBalance", 'i'},
      {"userLevel", 'i'}}},
    {"missionCompleted",
     {{"rvAvailable", 'b'},
      {"teethSkin", 's'},
      {"gemsSkin", 's'},
      {"chairsSkin", 's'},
      {"softCurrencyBalance", 'i'},
      {"softCurrencyEarned", 'i'},
      {"userLevel", 'i'}}},
    {"missionFailed",
     {{"teethSkin", 's'},
      {"gemsSkin", 's'},
      {"chairsSkin", 's'},
      {"softCurrencyBalance", 'i'},
      {"failureReason", 's'},
      {"userLevel", 'i'}}},
    {"skinPurchased",
     {{"gemsSkin", 's'},
      {"teethSkin", 's'},
      {"chairsSkin", 's'},
      {"softCurrencySpent", 'i'},
      {"userLevel", 'i'}}},
    {"rvLocation", {{"rvAvailable", 'b'}, {"rvType", 's'}, {"userLevel", 'i'}}},
    {"rvImpression", {{"rvType", 's'}, {"userLevel", 'i'}}},
    {"rvWatched", {{"rvType", 's'}, {"softCurrencyEarned", 'i'}, {"userLevel", 'i'}}},
};

// The traced events that make a record, and the record's name.
const std::map<std::string, std::string> trackedEvents = {
    {"StagesController.StageStarted", "missionStarted"},
    {"SkinsController.SkinUnlocked", "skinPurchased"},
    {"SkinWidget.SkinPurchaseLocation", "rvLocation"},
    {"SkipLevelButton.SkipLevelPurchaseLocation", "rvLocation"},
    {"DoubleGoldButton.DoubleGoldPurchaseLocation", "rvLocation"},
    {"StudioUpgradedWindow.StudioUpgradePurchaseLocation", "rvLocation"},
    {"SkinsController.SkinForAdPurchaseStarted", "rvImpression"},
    {"SkipLevelButton.SkipLevelPurchaseStarted", "rvImpression"},
    {"DoubleGoldButton.DoubleGoldPurchaseStarted", "rvImpression"},
    {"StudioUpgradedWindow.StudioUpgradePurchaseStarted", "rvImpression"},
    {"SkinsController.SkinForAdPurchaseCompleted", "rvWatched"},
    {"SkipLevelButton.SkipLevelPurchaseCompleted", "rvWatched"},
    {"StudioUpgradedWindow.StudioUpgradePurchaseCompleted", "rvWatched"},
    {"GoldController.GoldDoubled", "rvWatched"},
};

// Any kind other than s or i is taken as boolean. A number written with a fraction, even 3.0, is
// not an integer here.
bool OfKind(const Ordered& value, char kind) {
    return kind == 's' ? value.is_string() : kind == 'i' ? value.is_number_integer() : value.is_boolean();
}

TEST_F(StudioRunTest, AnalyticsHoldARecordForEveryTrackedEventWithItsKeys) {
    ASSERT_EQ(run->exitCode, 0) << run->out << run->err;
    std::vector<std::string> expected;
    for (const auto& line : *trace) {
        const std::string event = line["event"];
        // Handled apart from the map because the win flag decides which record is due.
        if (event == "StagesController.StageFinished") {
            expected.push_back(line["args"][1] == true ? "missionCompleted" : "missionFailed");
        } else if (auto tracked = trackedEvents.find(event); tracked != trackedEvents.end()) {
            expected.push_back(tracked->second);
        }
    }
    const std::vector<Ordered> records = Analytics();
    std::vector<std::string> names;
    for (const Ordered& record : records) names.push_back(record["event"]);
    // Comparing whole lists catches a missing, extra or misplaced record.
    EXPECT_EQ(names, expected);
    EXPECT_GE(std::count(names.begin(), names.end(), "missionCompleted"), 10);
    EXPECT_GE(std::count(names.begin(), names.end(), "rvLocation"), 1);

    int stage = -1;
    for (const Ordered& record : records) {
        const std::string name = record["event"];
        SCOPED_TRACE(record.dump());
        ASSERT_TRUE(recordKeys.contains(name));
        const auto& keys = recordKeys.at(name);
        const Ordered& parameters = record["parameters"];
        // Fatal, so that keys[at] stays in range in the loop below.
        ASSERT_EQ(parameters.size(), keys.size());
        size_t at = 0;
        for (const auto& [key, value] : parameters.items()) {
            EXPECT_EQ(key, keys[at].first);
            EXPECT_TRUE(OfKind(value, keys[at].second)) << key;
            ++at;
        }
        // Raised before the check, so a missionStarted record already carries its own stage's
        // number: 0 for the first, then 1. Records before any start must carry -2.
        if (name == "missionStarted") ++stage;
        EXPECT_EQ(parameters["userLevel"], stage < 0 ? -2 : stage);
        if (name == "missionCompleted") EXPECT_EQ(parameters["rvAvailable"], false);
        EXPECT_TRUE(record["time"].is_number());
    }
}

}  // namespace
