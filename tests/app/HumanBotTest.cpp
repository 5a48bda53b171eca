#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <vector>

#include "AutoplayBot.h"
#include "BotEyes.h"
#include "BotLimits.h"
#include "QueuedBotFinger.h"
#include "BotSight.h"
#include "content/GameContent.h"
#include "game/StageConfig.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "teeth/Tooth.h"
#include "treatments/plaque/Decay.h"
#include "treatments/plaque/DecayFragment.h"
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

// Every stage with plaque on one back tooth of the upper jaw and nothing else.
class BackToothPlaqueTest : public HumanBotTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(GameContent::Load(MOLAR_CONTENT_DIR, &error)) << error;
        for (StageConfig* stage : GameContent::assets().All<StageConfig>()) {
            stage->teethIssues = {{backTooth, ToothIssueDefinition::Plaque, ""}};
            for (int* count : {&stage->topPlagueMin, &stage->topPlagueMax, &stage->topCariesMin, &stage->topCariesMax,
                               &stage->topDecayedMin, &stage->topDecayedMax, &stage->topGoldenGrillsMin,
                               &stage->topGoldenGrillsdMax, &stage->botPlagueMin, &stage->botPlagueMax,
                               &stage->botCariesMin, &stage->botCariesMax, &stage->botDecayedMin, &stage->botDecayedMax,
                               &stage->botGoldenGrillsMin, &stage->botGoldenGrillsdMax})
                *count = 0;
        }
        PublisherSdk::SetCurrent(&sdk);
        GameContent::RegisterScenes();
        SceneManager::LoadSceneNow(GameContent::loaderSceneName);
    }
    const Decay* CrustReadyToClean() const {
        for (GameObject* root : SceneManager::activeScene()->rootObjects()) {
            for (Tooth* tooth : root->GetComponentsInChildren<Tooth>()) {
                if (tooth->toothId != backTooth || !tooth->IsReadyToClean()) continue;
                const GameObject* view = tooth->issueObjects[static_cast<size_t>(ToothIssueDefinition::Plaque)];
                if (view != nullptr && view->activeInHierarchy()) return view->GetComponentInChildren<Decay>();
            }
        }
        return nullptr;
    }
    static constexpr int backTooth = 24;
};

// When what is left of a crust lies on the cheek side of a back tooth, out of sight from the middle, the bot
// turns the camera as far as a player can until the chips show.
TEST_F(BackToothPlaqueTest, TheChipsLeftOnTheCheekSideComeIntoSight) {
    AutoplayBot bot(1, report, nullptr, BotLimits::Human());
    WatchedFinger finger(harness.input());
    const Decay* crust = nullptr;
    for (int frame = 0; frame < 60 * 60 && crust == nullptr; ++frame) {
        bot.Drive(finger);
        harness.Step();
        crust = CrustReadyToClean();
    }
    ASSERT_NE(crust, nullptr) << "the plaque on the back tooth never became ready to clean";
    // Nothing comes off, so the crust stays as the test leaves it.
    Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Tool"), LayerMask::NameToLayer("Fragment"));
    // The teeth come into view and the tool slides in, with the camera in the middle.
    harness.StepSeconds(2.5f);
    // Only the chips that no turn of the camera near the middle shows are left on.
    Transform& rig = *Camera::main()->transform().parent();
    const Quaternion turned = rig.localRotation();
    BotSight sight;
    int leftOut = 0;
    for (DecayFragment* fragment : crust->frontDecayFragments) {
        if (fragment->IsPeeledOff()) continue;
        bool nearMiddle = false;
        for (float yaw = -20; yaw <= 20 && !nearMiddle; yaw += 2.5f) {
            rig.SetLocalRotation(Quaternion::Euler(0, yaw, 0));
            nearMiddle = sight.InSight(fragment->transform().position());
        }
        if (nearMiddle) {
            fragment->gameObject().SetActive(false);
        } else {
            ++leftOut;
        }
    }
    rig.SetLocalRotation(turned);
    ASSERT_GT(leftOut, 0) << "every chip of the crust shows from near the middle";
    BotEyes eyes;
    ASSERT_TRUE(eyes.VisibleWorkSpots(ToothIssueDefinition::Plaque).empty());
    bool seen = false;
    for (int frame = 0; frame < 60 * 40 && !seen; ++frame) {
        bot.Drive(finger);
        harness.Step();
        seen = !eyes.VisibleWorkSpots(ToothIssueDefinition::Plaque).empty();
    }
    EXPECT_TRUE(seen) << leftOut << " chips on the cheek side never came into sight in 40 s of looking round";
}

}  // namespace
