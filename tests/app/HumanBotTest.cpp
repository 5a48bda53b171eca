#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <vector>

#include "AutoplayBot.h"
#include "BotEyes.h"
#include "BotLimits.h"
#include "QueuedBotFinger.h"
#include "content/GameContent.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/HeadlessPublisherSdk.h"
#include "platform/sdk/PublisherSdk.h"
#include "support/GameHarness.h"

namespace {

// The bot's finger as the game gets it, with the time and place of each action kept.
class WatchedFinger : public BotFinger {
public:
    explicit WatchedFinger(ScriptedInputSource& input) : _finger(input) {}
    struct Action {
        char kind;
        Vector2 position;
        float time;
    };
    void Press(Vector2 position) override { Keep('p', position); _finger.Press(position); }
    void Move(Vector2 position) override { Keep('m', position); _finger.Move(position); }
    void Release(Vector2 position) override { Keep('r', position); _finger.Release(position); }
    bool idle() const override { return _finger.idle(); }
    std::vector<Action> actions;

private:
    void Keep(char kind, Vector2 position) { actions.push_back({kind, position, Time::time()}); }
    QueuedBotFinger _finger;
};

// The first stage of a new game played by the bot with a person's limits, in this process.
class HumanBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(GameContent::Load(MOLAR_CONTENT_DIR, &error)) << error;
        PublisherSdk::SetCurrent(&sdk);
        GameContent::RegisterScenes();
        SceneManager::LoadSceneNow(GameContent::loaderSceneName);
    }
    void TearDown() override { PublisherSdk::SetCurrent(nullptr); }

    GameHarness harness;
    HeadlessPublisherSdk sdk;
    std::ostringstream report;
};

TEST_F(HumanBotTest, WinsTheFirstStageWithAHandsSpeedAndAPersonsReactionTime) {
    const BotLimits limits = BotLimits::Human();
    AutoplayBot bot(1, report, nullptr, limits);
    WatchedFinger finger(harness.input());
    BotEyes eyes;
    std::optional<float> startShown;
    for (int frame = 0; frame < 60 * 180 && !bot.done(); ++frame) {
        if (!startShown && eyes.Tappable("StartGameButton")) startShown = Time::time();
        bot.Drive(finger);
        harness.Step();
    }
    ASSERT_TRUE(bot.done()) << "the stage did not end in three minutes of game time";
    EXPECT_TRUE(bot.allWon()) << report.str();

    ASSERT_TRUE(startShown.has_value());
    ASSERT_FALSE(finger.actions.empty());
    EXPECT_GE(finger.actions.front().time - *startShown, limits.reactionSeconds - 1e-4f)
        << "the start button was tapped before a person could have seen it";

    // Between two actions of one touch the finger travels no faster than a hand, with a frame's slack.
    const float perSecond = limits.fingerPixelsPerSecond * static_cast<float>(Screen::height()) / 1920;
    float fastest = 0;
    for (size_t i = 1; i < finger.actions.size(); ++i) {
        const auto& [kind, position, time] = finger.actions[i];
        const auto& previous = finger.actions[i - 1];
        if (kind != 'm' || previous.kind == 'r') continue;
        const float seconds = std::max(time - previous.time, GameHarness::frameTime);
        fastest = std::max(fastest, (position - previous.position).magnitude() / seconds);
    }
    EXPECT_GT(fastest, 0) << "the finger never dragged";
    EXPECT_LE(fastest, perSecond * 1.01f);
}

}  // namespace
