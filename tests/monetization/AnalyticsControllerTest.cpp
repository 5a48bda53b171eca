/*
 * Raises the game's static events and checks the records that AnalyticsController writes for them.
 * The fixture points AnalyticsLog at a temporary directory and puts the controller in an empty
 * scene; a test then raises an event and reads the file back, one JSON object per line, mostly
 * looking at the last. The tests cover key order and value types, the offer types, values carried
 * over from earlier events, and the case with no directory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/GoldController.h"
#include "economy/SkinType.h"
#include "economy/SkinWidget.h"
#include "economy/SkinsController.h"
#include "economy/StudioUpgradedWindow.h"
#include "flow/StagesController.h"
#include "game/StageConfig.h"
#include "monetization/AnalyticsController.h"
#include "monetization/DoubleGoldButton.h"
#include "monetization/SkipLevelButton.h"
#include "patient/StressController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AnalyticsLog.h"
#include "support/GameHarness.h"
#include "support/Process.h"

namespace {

using Json = nlohmann::ordered_json;

// The controller in an empty scene, its records written to a file of a temporary directory.
class AnalyticsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the controller exists, so a record from its first moment on would land in the
        // temporary file.
        AnalyticsLog::SetDirectory(temp.path());
        ConstructionScope construction(scene);
        scene.CreateGameObject("Analytics").AddComponent<AnalyticsController>();
    }
    // The directory is static state that outlives the fixture; clearing it stops later tests in
    // this process from writing there.
    void TearDown() override { AnalyticsLog::SetDirectory({}); }

    // Reads the whole file afresh on each call, so the records come in writing order. A line that
    // is not valid JSON makes parse throw and fails the test. ordered_json keeps the keys as the
    // file has them, which the key order test relies on.
    std::vector<Json> Records() const {
        std::vector<Json> records;
        std::istringstream text(ReadFile(temp.path() / AnalyticsLog::fileName));
        for (std::string line; std::getline(text, line);) records.push_back(Json::parse(line));
        return records;
    }
    // Gives a null Json when nothing was written. Indexing that temporary by key yields null, so a
    // comparison fails instead of crashing.
    Json Last() const {
        std::vector<Json> records = Records();
        return records.empty() ? Json() : records.back();
    }

    // Members are destroyed in reverse order, so the harness goes before this directory and before
    // stage, whose address is raised with StageStarted.
    TempDirectory temp;
    StageConfig stage;
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
};

enum class Kind { Text, Int, Bool };

// The trigger takes the stage as an argument because the table is static and outlives any one
// test's StageConfig. The keys are listed in the order the record must have them.
struct RecordCase {
    const char* name;
    std::function<void(StageConfig&)> trigger;
    const char* eventName;
    std::vector<std::pair<const char*, Kind>> keys;
};

// The order shared by the three stage records. SkinUnlocked puts the gems first, so it spells out
// its own list.
const std::vector<std::pair<const char*, Kind>> skins = {
    {"teethSkin", Kind::Text}, {"gemsSkin", Kind::Text}, {"chairsSkin", Kind::Text}};

// Takes head by value, so appending leaves the shared skins list untouched. For StageWon the calls
// nest: 1 key, plus 3 skins, plus 3 more gives 7.
std::vector<std::pair<const char*, Kind>> Join(std::vector<std::pair<const char*, Kind>> head,
                                               const std::vector<std::pair<const char*, Kind>>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

const std::vector<RecordCase>& RecordCases() {
    static const std::vector<RecordCase> cases = {
        {"StageStarted", [](StageConfig& s) { StagesController::StageStarted.Raise(4, &s); },
         "missionStarted", Join(skins, {{"softCurrencyBalance", Kind::Int}, {"userLevel", Kind::Int}})},
        {"StageWon", [](StageConfig&) { StagesController::StageFinished.Raise(4, true, false); },
         "missionCompleted",
         Join(Join({{"rvAvailable", Kind::Bool}}, skins), {{"softCurrencyBalance", Kind::Int},
                                                           {"softCurrencyEarned", Kind::Int},
                                                           {"userLevel", Kind::Int}})},
        {"StageLost", [](StageConfig&) { StagesController::StageFinished.Raise(4, false, false); },
         "missionFailed",
         Join(skins,
              {{"softCurrencyBalance", Kind::Int}, {"failureReason", Kind::Text}, {"userLevel", Kind::Int}})},
        {"SkinUnlocked",
         [](StageConfig&) { SkinsController::SkinUnlocked.Raise(SkinType::Gem, 3, 120); },
         "skinPurchased",
         {{"gemsSkin", Kind::Text},
          {"teethSkin", Kind::Text},
          {"chairsSkin", Kind::Text},
          {"softCurrencySpent", Kind::Int},
          {"userLevel", Kind::Int}}},
        {"SkipLocation",
         [](StageConfig&) { SkipLevelButton::SkipLevelPurchaseLocation.Raise(true); },
         "rvLocation",
         {{"rvAvailable", Kind::Bool}, {"rvType", Kind::Text}, {"userLevel", Kind::Int}}},
        {"SkipStarted",
         [](StageConfig&) { SkipLevelButton::SkipLevelPurchaseStarted.Raise(); },
         "rvImpression",
         {{"rvType", Kind::Text}, {"userLevel", Kind::Int}}},
        {"SkipCompleted",
         [](StageConfig&) { SkipLevelButton::SkipLevelPurchaseCompleted.Raise(); },
         "rvWatched",
         {{"rvType", Kind::Text}, {"softCurrencyEarned", Kind::Int}, {"userLevel", Kind::Int}}},
        {"GoldDoubled",
         [](StageConfig&) { GoldController::GoldDoubled.Raise(40); },
         "rvWatched",
         {{"rvType", Kind::Text}, {"softCurrencyEarned", Kind::Int}, {"userLevel", Kind::Int}}},
    };
    return cases;
}

// Int is strict: 4 in the file passes, but 4.0 is parsed as floating point and fails.
bool Is(const Json& value, Kind kind) {
    switch (kind) {
        case Kind::Text:
            return value.is_string();
        case Kind::Int:
            return value.is_number_integer();
        case Kind::Bool:
            return value.is_boolean();
    }
    return false;
}

TEST_F(AnalyticsControllerTest, EachRecordHasItsKeysInOrderWithTheirValueTypes) {
    for (const RecordCase& c : RecordCases()) {
        SCOPED_TRACE(c.name);
        c.trigger(stage);
        const Json record = Last();
        // The record is const, and the const operator[] of nlohmann's Json must not be used on a
        // null value, so the test stops here if nothing was written.
        ASSERT_TRUE(record.is_object());
        EXPECT_EQ(record["event"], c.eventName);
        EXPECT_TRUE(record["time"].is_number());
        const Json& parameters = record["parameters"];
        // Must be an ASSERT: with extra keys in the record, c.keys[at] below would read past the
        // end of the expected list.
        ASSERT_EQ(parameters.size(), c.keys.size()) << parameters.dump();
        size_t at = 0;
        for (const auto& [key, value] : parameters.items()) {
            EXPECT_EQ(key, c.keys[at].first);
            EXPECT_TRUE(Is(value, c.keys[at].second)) << key << " = " << value.dump();
            ++at;
        }
    }
}

TEST_F(AnalyticsControllerTest, EveryOfferReportsItsOwnType) {
    const std::pair<std::function<void()>, const char*> offers[] = {
        {[] { SkinWidget::SkinPurchaseLocation.Raise(false); }, "rv_skinUnlock"},
        {[] { SkinsController::SkinForAdPurchaseStarted.Raise(); }, "rv_skinUnlock"},
        {[] { SkinsController::SkinForAdPurchaseCompleted.Raise(); }, "rv_skinUnlock"},
        {[] { DoubleGoldButton::DoubleGoldPurchaseLocation.Raise(true); }, "rv_multiplyGold"},
        {[] { DoubleGoldButton::DoubleGoldPurchaseStarted.Raise(); }, "rv_multiplyGold"},
        {[] { StudioUpgradedWindow::StudioUpgradePurchaseLocation.Raise(false); }, "rv_studioUpgrade"},
        {[] { StudioUpgradedWindow::StudioUpgradePurchaseStarted.Raise(); }, "rv_studioUpgrade"},
        {[] { StudioUpgradedWindow::StudioUpgradePurchaseCompleted.Raise(); }, "rv_studioUpgrade"},
        {[] { SkipLevelButton::SkipLevelPurchaseStarted.Raise(); }, "rv_skipStage"},
    };
    for (const auto& [raise, type] : offers) {
        const size_t before = Records().size();
        raise();
        // Exactly one new record per event. Without this count, an event that writes nothing could
        // pass on the record before it, since neighbouring offers share a type, such as the three
        // rv_skinUnlock rows.
        ASSERT_EQ(Records().size(), before + 1) << type;
        EXPECT_EQ(Last()["parameters"]["rvType"], type);
    }
    // The table raised this event with true; false shows that rvAvailable follows the event's
    // argument.
    DoubleGoldButton::DoubleGoldPurchaseLocation.Raise(false);
    EXPECT_EQ(Last()["parameters"]["rvAvailable"], false);
}

TEST_F(AnalyticsControllerTest, TheRecordsDescribeTheStageTheSkinsAndTheGoldEarned) {
    SkinsController::SkinUnlocked.Raise(SkinType::Chair, 2, 300);
    EXPECT_EQ(Last()["parameters"]["userLevel"], -2) << "before any stage";
    // Skin numbers are written as text. Only the chair has been reported so far, so the gem skin
    // still reads -1.
    EXPECT_EQ(Last()["parameters"]["chairsSkin"], "2");
    EXPECT_EQ(Last()["parameters"]["gemsSkin"], "-1");
    EXPECT_EQ(Last()["parameters"]["softCurrencySpent"], 300);

    // Raised before the stage starts, so 100 is the balance the earnings are counted from: 137 at
    // the finish gives 137 - 100 = 37 earned.
    GoldController::GoldAmountChanged.Raise(100);
    SkinsController::SkinSelected.Raise(SkinType::Tooth, 5);
    // A selection of type None must not disturb the tooth skin, which stays 5.
    SkinsController::SkinSelected.Raise(SkinType::None, 7);
    StagesController::StageStarted.Raise(0, &stage);
    const Json started = Last()["parameters"];
    EXPECT_EQ(started["userLevel"], 0);
    EXPECT_EQ(started["teethSkin"], "5");
    EXPECT_EQ(started["softCurrencyBalance"], 100);

    GoldController::GoldAmountChanged.Raise(137);
    StagesController::StageFinished.Raise(0, true, true);
    const Json won = Last()["parameters"];
    EXPECT_EQ(won["rvAvailable"], false);
    EXPECT_EQ(won["softCurrencyEarned"], 37);
    EXPECT_EQ(won["softCurrencyBalance"], 137);
}

TEST_F(AnalyticsControllerTest, AFailureNamesTheIssueOfTheLastStressFailureOfTheRun) {
    StagesController::StageStarted.Raise(2, &stage);
    // No stress failure has been raised yet, so the reason falls back to the text None.
    StagesController::StageFinished.Raise(2, false, false);
    EXPECT_EQ(Last()["parameters"]["failureReason"], "None");
    // Must come before StageFinished, because the record written at the finish takes the issue
    // from what was raised earlier.
    StressController::FailedOnIssue.Raise(ToothIssueDefinition::GoldenGrill);
    StagesController::StageFinished.Raise(2, false, false);
    EXPECT_EQ(Last()["parameters"]["failureReason"], "GoldenGrill");
    // A later restart-failure with no stress failure of its own still names the last one.
    StagesController::StageStarted.Raise(3, &stage);
    StagesController::StageFinished.Raise(3, false, false);
    EXPECT_EQ(Last()["parameters"]["failureReason"], "GoldenGrill");
    EXPECT_EQ(Last()["parameters"]["userLevel"], 3);
}

TEST_F(AnalyticsControllerTest, WithoutADirectoryNothingIsWritten) {
    // Replaces the directory from SetUp, then looks for the file there: the event must not even
    // create it.
    AnalyticsLog::SetDirectory({});
    StagesController::StageStarted.Raise(0, &stage);
    EXPECT_FALSE(std::filesystem::exists(temp.path() / AnalyticsLog::fileName));
}

}  // namespace
