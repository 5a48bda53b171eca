// The shop played headless through the pointer: a scenario taps the shop button, a tab and the unlock
// button or the video tile, and the trace and the stored values tell what the game did.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;

// Every test gets a data directory of its own, and one order of calls: Prefs writes the starting
// values, Play runs the game on them and loads its trace, then Raised reads that trace and Stored
// the values left on disk. Raised before Play finds nothing.
class ShopScenarioTest : public ::testing::Test {
protected:
    // The ASSERT leaves only this helper, not the test that called it; the failure is recorded and
    // the test goes on.
    void Prefs(const std::string& key, const std::string& value) {
        ASSERT_EQ(
            RunProcess({MOLAR_BINARY, "prefs", "set", key, value, "--data-dir", data.string()}).exitCode, 0);
    }
    std::string Stored(const std::string& key) const {
        // The command ends its output with a line break, which has to go before the value can
        // equal a plain string.
        std::string out = RunProcess({MOLAR_BINARY, "prefs", "get", key, "--data-dir", data.string()}).out;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }
    void Play(const std::string& lines, const std::string& seconds) {
        WriteFile(scenario, lines);
        ProcessResult run =
            RunProcess({MOLAR_BINARY, "--headless", "--seconds", seconds, "--seed", "3", "--scenario",
                        scenario.string(), "--trace", trace.string(), "--data-dir", data.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // When the run fails, the ASSERT above returns first and `events` stays empty, so the size
        // checks of the test fail as well.
        events = ReadTraceEvents(trace);
    }
    // The raises of `name`, in order.
    std::vector<nlohmann::json> Raised(const std::string& name) const {
        std::vector<nlohmann::json> found;
        for (const auto& e : events)
            if (e["event"] == name) found.push_back(e);
        return found;
    }

    // Declared before the paths, because members are initialized in order of declaration and the
    // paths below are built from it.
    TempDirectory temp;
    fs::path data = temp.path() / "data";
    fs::path scenario = temp.path() / "shop.jsonl";
    fs::path trace = temp.path() / "trace.jsonl";
    std::vector<nlohmann::json> events;
};

TEST_F(ShopScenarioTest, TheUnlockButtonBuysAToothSkinPaidWhenTheUnlockCompletes) {
    Prefs("Gold", "5000");
    Play(R"({"t":1,"tap":"OpenShopButton"})"
         "\n"
         R"({"t":1.5,"tap":"TeethTabButton"})"
         "\n"
         R"({"t":2,"tap":"UnlockTeethButton"})"
         "\n",
         "5");
    ASSERT_EQ(Raised("OpenShopButton.RequestShopWindow").size(), 1u);
    const auto requested = Raised("UnlockSkinButton.UnlockRandomSkinRequested");
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0]["args"][0], "Tooth");
    const auto unlocked = Raised("SkinsController.SkinUnlocked");
    ASSERT_EQ(unlocked.size(), 1u);
    // The arguments of SkinUnlocked are the kind, the id and the price paid.
    const int id = unlocked[0]["args"][1];
    const int price = unlocked[0]["args"][2];
    EXPECT_EQ(unlocked[0]["args"][0], "Tooth");
    // The button draws from 1 to 7: skin 0 is already in the unlocked list, and 8 belongs to the
    // video tile.
    EXPECT_TRUE(id >= 1 && id <= 7) << id;
    EXPECT_GT(price, 0);
    // Asking and unlocking are two moments, 1.5 seconds apart; the run of 5 seconds leaves room
    // for it after the tap at 2.
    EXPECT_NEAR(unlocked[0]["t"].get<double>() - requested[0]["t"].get<double>(), 1.5, 0.05);

    // The unlocked list before the payment, the selection after it, each once for the kind.
    bool listed = false;
    for (const auto& e : Raised("SkinsController.UnlockedSkinsChanged"))
        listed = listed || e["args"] == nlohmann::json::array({"Tooth", {0, id}});
    EXPECT_TRUE(listed);
    const auto selected = Raised("SkinsController.SkinSelected");
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back()["args"], nlohmann::json::array({"Tooth", id}));
    // The price is read from the event, so the check holds for whatever the content charges: a
    // price of 500 would leave 4500.
    EXPECT_EQ(Raised("GoldController.GoldAmountChanged").back()["args"][0], 5000 - price);

    EXPECT_EQ(Stored("Gold"), std::to_string(5000 - price));
    // The list is stored as ids joined by semicolons: for id 3 it reads "0;3".
    EXPECT_EQ(Stored("UnlockedTeeth"), "0;" + std::to_string(id));
    EXPECT_EQ(Stored("SelectedToothSkin"), std::to_string(id));
    EXPECT_EQ(Stored("UnlockedGems"), "") << "other kinds are not touched";
}

TEST_F(ShopScenarioTest, TheVideoTileUnlocksSkinEightThreeSecondsAfterTheAdsCountdownForNothing) {
    Prefs("Gold", "20");
    // The tap at 2, about 5 seconds of countdown and 3 more until the unlock end near 10, so 12
    // seconds are enough.
    Play(R"({"t":1,"tap":"OpenShopButton"})"
         "\n"
         R"({"t":2,"tap":"SkinTeeth8"})"
         "\n",
         "12");
    const auto started = Raised("SkinsController.SkinForAdPurchaseStarted");
    const auto completed = Raised("SkinsController.SkinForAdPurchaseCompleted");
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_GE(completed[0]["t"].get<double>() - started[0]["t"].get<double>(), 4.9) << "the ad's countdown";
    const auto unlocked = Raised("SkinsController.SkinUnlocked");
    ASSERT_EQ(unlocked.size(), 1u);
    // The last argument is the price: 0 for a skin won by video, which is why the 20 gold are
    // still stored below.
    EXPECT_EQ(unlocked[0]["args"], nlohmann::json::array({"Tooth", 8, 0}));
    EXPECT_NEAR(unlocked[0]["t"].get<double>() - completed[0]["t"].get<double>(), 3.0, 0.05);
    EXPECT_TRUE(Raised("SkinsController.SkinUnlockingStarted").empty());
    EXPECT_EQ(Stored("UnlockedTeeth"), "0;8");
    EXPECT_EQ(Stored("SelectedToothSkin"), "8");
    EXPECT_EQ(Stored("Gold"), "20");
}

TEST_F(ShopScenarioTest, WithTooLittleGoldTheUnlockButtonDoesNothing) {
    Prefs("Gold", "10");
    Play(R"({"t":1,"tap":"OpenShopButton"})"
         "\n"
         R"({"t":2,"tap":"UnlockTeethButton"})"
         "\n",
         "4");
    EXPECT_TRUE(Raised("UnlockSkinButton.UnlockRandomSkinRequested").empty());
    EXPECT_TRUE(Raised("SkinsController.SkinUnlockingStarted").empty());
    EXPECT_TRUE(Raised("SkinsController.SkinUnlocked").empty());
    EXPECT_EQ(Stored("Gold"), "10");
    // Empty rather than "0": the list is not stored until something is unlocked.
    EXPECT_EQ(Stored("UnlockedTeeth"), "");
}

TEST_F(ShopScenarioTest, TheBackKeyClosesTheShopAndTheStartButtonWorksAgain) {
    // The start button is tapped twice, at 1.5 under the open shop and at 3 after Escape has
    // closed it. A single start no earlier than 3 shows that the first tap was lost and the second
    // one worked.
    Play(R"({"t":1,"tap":"OpenShopButton"})"
         "\n"
         R"({"t":1.5,"tap":"StartGameButton"})"
         "\n"
         R"({"t":2,"key":"Escape"})"
         "\n"
         R"({"t":3,"tap":"StartGameButton"})"
         "\n",
         "4");
    const auto starts = Raised("StagesController.StageStarted");
    ASSERT_EQ(starts.size(), 1u) << "the open shop covers the start button";
    EXPECT_GE(starts[0]["t"].get<double>(), 3.0);
}

}  // namespace
