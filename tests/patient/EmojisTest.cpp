/*
 * Checks which emoji the controller requests, on which side and how often, and how a bubble widget
 * animates one. Tests raise the game's static events and read the list of requests, each recorded
 * as a side and a sprite name, such as "left plaque". A shown emoji starts a delay during which
 * further ones are dropped, so tests wait it out before expecting another. Real bubbles exist only
 * in the last test; the others look at the requests alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/StagesController.h"
#include "game/ToothIssueDefinition.h"
#include "patient/EmojiUIWidget.h"
#include "patient/EmojisConfig.h"
#include "patient/EmojisController.h"
#include "platform/di/Container.h"
#include "platform/events/Subscription.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "support/GameHarness.h"
#include "teeth/TeethController.h"
#include "tools/ToolMover.h"
#include "treatments/sharpening/SharpeningFragment.h"

namespace {

using Issue = ToothIssueDefinition;

// One sprite per role, three in each pool, and every emoji either bubble is sent, by side.
class EmojisTest : public ::testing::Test {
protected:
    EmojisTest() {
        for (int i = 0; i < 3; ++i) {
            config.happyEmojies.push_back(&happy[i]);
            config.scaredEmojies.push_back(&scared[i]);
            config.angryEmojies.push_back(&angry[i]);
        }
        config.goldenGrillsStartEmoji = &bling;
        config.decayStartEmoji = &decay;
        config.plaqueStartEmoji = &plaque;
        // Binds the address of the fixture's own config, which lets the last test change the
        // animation times before it creates the bubbles.
        container.BindInstance<EmojisConfig>(&config);
        scene.SetContainer(&container);
        _subscriptions.push_back(EmojisController::RequesteEmojiOnLeft.Subscribe(
            [this](Sprite* sprite) { shown.push_back("left " + sprite->name); }));
        _subscriptions.push_back(EmojisController::RequesteEmojiOnRight.Subscribe(
            [this](Sprite* sprite) { shown.push_back("right " + sprite->name); }));
        // Closes at the end of the constructor, so the controller is injected before a test body
        // runs, with the subscriptions already listening.
        ConstructionScope construction(scene);
        controller = &scene.CreateGameObject("EmojisController").AddComponent<EmojisController>();
    }

    // Tells whether a name belongs to a pool. Tests check membership rather than one sprite, since
    // any of the three is a valid pick.
    static bool In(const Sprite (&pool)[3], const std::string& name) {
        return std::any_of(std::begin(pool), std::end(pool), [&](const Sprite& s) { return s.name == name; });
    }
    // Past the delay that follows every shown emoji.
    void WaitOutTheDelay() { harness.StepSeconds(config.minimumTimeDelayBetweenEmojis + 0.1f); }

    Sprite happy[3]{Sprite("happy0"), Sprite("happy1"), Sprite("happy2")};
    Sprite scared[3]{Sprite("scared0"), Sprite("scared1"), Sprite("scared2")};
    Sprite angry[3]{Sprite("angry0"), Sprite("angry1"), Sprite("angry2")};
    Sprite bling{"bling"}, decay{"decay"}, plaque{"plaque"};
    EmojisConfig config;
    Container container;
    // Declared after the sprites, config and container, so it is destroyed before them and the
    // scene does not outlive the data it uses.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    EmojisController* controller = nullptr;
    std::vector<std::string> shown;

private:
    std::vector<Subscription> _subscriptions;
};

struct StageEmoji {
    Issue stage;
    const char* expected;  // a sprite's name, a pool's name, or "" for none
};

TEST_F(EmojisTest, EachCleaningStageOpensWithItsEmojiOrNone) {
    const StageEmoji table[] = {
        {Issue::Plaque, "plaque"},    {Issue::Decay, "decay"},    {Issue::GoldenGrill, "bling"},
        {Issue::Engravings, "bling"}, {Issue::Caries, "scared"},  {Issue::Braces, "scared"},
        {Issue::ShapeChange, "scared"}, {Issue::None, ""},        {Issue::Destruction, ""},
        {Issue::SuckWater, ""},
    };
    for (const StageEmoji& row : table) {
        SCOPED_TRACE(EnumName(row.stage));
        shown.clear();
        TeethController::CleaningStageChanged.Raise(row.stage, Issue::None, 1);
        const std::string expected = row.expected;
        if (expected.empty()) {
            EXPECT_TRUE(shown.empty());
            // Nothing was shown, so no delay is running and the next row can follow at once.
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        // Cuts off the five characters of "left ". No tool position has been sent, and the left
        // bubble is the one used until then; "right " would need six.
        const std::string name = shown[0].substr(5);
        if (expected == "scared") {
            EXPECT_TRUE(In(scared, name)) << name;
        } else {
            EXPECT_EQ(name, expected);
        }
        WaitOutTheDelay();
    }
}

TEST_F(EmojisTest, AStagesEndIsHappyOnSuccessOrSkipAndAngryOnFailure) {
    StagesController::StageFinished.Raise(3, true, false);
    WaitOutTheDelay();
    // A skipped stage comes with both flags true and must look the same as a success.
    StagesController::StageFinished.Raise(4, true, true);
    WaitOutTheDelay();
    StagesController::StageFinished.Raise(5, false, false);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(In(happy, shown[0].substr(5)));
    EXPECT_TRUE(In(happy, shown[1].substr(5)));
    EXPECT_TRUE(In(angry, shown[2].substr(5)));
}

TEST_F(EmojisTest, OnlyAFragmentThatShouldHaveStayedAngersTheClient) {
    // This removal shows nothing and so starts no delay, which is why the next event needs no wait
    // before it.
    SharpeningFragment::Removed.Raise(true);
    EXPECT_TRUE(shown.empty());
    SharpeningFragment::Removed.Raise(false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(In(angry, shown[0].substr(5)));
}

TEST_F(EmojisTest, TheFirstEmojiShowsAndOthersWaitOutTheDelay) {
    // Two cleaning stages that open close together: only the first speaks, and the stage's end too soon
    // after it is dropped.
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 2);
    harness.StepSeconds(1);
    TeethController::CleaningStageChanged.Raise(Issue::Decay, Issue::Plaque, 1);
    // Brings the time to half a second before the delay ends, counted from the first emoji, so the
    // finish below is still dropped. The next step of one second ends half a second past the
    // delay. Decay showing then also proves that dropped requests do not restart the delay, as
    // only one second has passed since the last of them.
    harness.StepSeconds(config.minimumTimeDelayBetweenEmojis - 1.5f);
    StagesController::StageFinished.Raise(0, true, false);
    EXPECT_EQ(shown, (std::vector<std::string>{"left plaque"}));
    harness.StepSeconds(1);
    TeethController::CleaningStageChanged.Raise(Issue::Decay, Issue::Plaque, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"left plaque", "left decay"}));
}

TEST_F(EmojisTest, TheBubbleOnTheToolsSideShowsTheEmoji) {
    // The middle, 0.5, still counts as left; only a larger x selects the right. The rows change
    // sides in both directions, so a side that stuck after its first use would fail.
    const std::pair<float, const char*> table[] = {{0.51f, "right"}, {0.5f, "left"}, {0.2f, "left"}, {0.9f, "right"}};
    for (const auto& [x, side] : table) {
        shown.clear();
        ToolMover::ToolNormalizedPositionChanged.Raise(x, 0.5f);
        TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 1);
        ASSERT_EQ(shown.size(), 1u) << x;
        EXPECT_EQ(shown[0], std::string(side) + " plaque") << x;
        WaitOutTheDelay();
    }
}

TEST_F(EmojisTest, ABubblePopsInHoldsAndShrinksAwayOnItsOwnSideOnly) {
    // Set before the bubbles exist. One showing lasts 0.5 + 1 + 0.5 = 2 s, and the checks fall at
    // 0.25 s (half grown), 1 s (holding), 1.75 s (half shrunk) and 2.05 s (gone).
    config.appearAniamtionTime = 0.5f;
    config.stayAnimationTime = 1;
    config.hideAnimationTime = 0.5f;
    EmojiUIWidget* left = nullptr;
    EmojiUIWidget* right = nullptr;
    {
        // Keeps construction open until each widget has its image and side, as both are assigned
        // only after the component is added.
        ConstructionScope construction(scene);
        for (bool isLeft : {true, false}) {
            GameObject& bubble = scene.CreateGameObject(isLeft ? "Left" : "Right");
            Image& image = scene.CreateGameObject("Emoji").AddComponent<Image>();
            EmojiUIWidget& widget = bubble.AddComponent<EmojiUIWidget>();
            widget.emojiImage = &image;
            widget.isLeft = isLeft;
            (isLeft ? left : right) = &widget;
        }
    }
    harness.Step();
    EXPECT_EQ(left->transform().localScale().x, 0);
    // Raised directly, without the controller, so neither its choice of side nor its delay plays a
    // part here.
    EmojisController::RequesteEmojiOnLeft.Raise(&plaque);
    EXPECT_EQ(left->emojiImage->sprite(), &plaque);
    EXPECT_EQ(right->emojiImage->sprite(), nullptr);
    harness.StepSeconds(0.25f);
    // The tolerance leaves room for one frame: at 60 frames a second, a half-second ramp moves by
    // about 0.033 per frame.
    EXPECT_NEAR(left->transform().localScale().x, 0.5f, 0.04f);
    EXPECT_EQ(right->transform().localScale().x, 0);
    harness.StepSeconds(0.75f);
    EXPECT_FLOAT_EQ(left->transform().localScale().y, 1);
    harness.StepSeconds(0.75f);
    EXPECT_NEAR(left->transform().localScale().z, 0.5f, 0.04f);
    harness.StepSeconds(0.3f);
    EXPECT_EQ(left->transform().localScale().x, 0);
    EXPECT_EQ(right->transform().localScale().x, 0);
}

}  // namespace
