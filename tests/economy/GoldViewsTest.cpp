/*
 * Checks what the player sees of the gold: the balance counter, the floating payment labels, and
 * the reward and offer texts of the finish window. The views listen to static events. The display
 * tests run them beside a real controller, while the reward tests raise the controller's events
 * themselves and need none. Floating labels and reward texts are checked right after an event, but
 * the balance counter needs a frame to catch up.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/GoldViewsBuilder.h"
#include "content/UiBuilder.h"
#include "economy/DoubleGoldAmountLabel.h"
#include "economy/GoldAmountLabel.h"
#include "economy/GoldFixture.h"
#include "economy/GoldFloatingLabel.h"
#include "economy/GoldFloatingLabelsSpawner.h"
#include "economy/GoldRewardLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tools/ToolMover.h"
#include "treatments/plaque/Decay.h"

namespace {

constexpr float frame = GameHarness::frameTime;

// The label and any shadow copies of it.
std::vector<std::string> TextsOf(const Component& component) {
    std::vector<std::string> texts;
    for (Text* text : component.gameObject().GetComponentsInChildren<Text>()) texts.push_back(text->text());
    return texts;
}

// The heads-up display built as the game builds it, over a controller made in the same construction.
class GoldViewsTest : public GoldFixture {
protected:
    void Build() {
        // The controller and the display share one construction, so both are in place before the
        // first frame announces the balance.
        ConstructionScope construction(scene);
        scene.CreateGameObject("Gold").AddComponent<GoldController>();
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& hud = UiBuilder::Stretch(canvas, "Gameplay").gameObject();
        GoldViewsBuilder::BuildHud(hud);
        counter = hud.GetComponentInChildren<GoldAmountLabel>();
        spawner = hud.GetComponentInChildren<GoldFloatingLabelsSpawner>();
        ASSERT_NE(counter, nullptr);
        ASSERT_NE(spawner, nullptr);
        balance = counter->GetComponentInChildren<Text>();
        ASSERT_NE(balance, nullptr);
    }

    std::vector<GoldFloatingLabel*> Labels() const {
        return spawner->gameObject().GetComponentsInChildren<GoldFloatingLabel>();
    }

    GoldAmountLabel* counter = nullptr;
    GoldFloatingLabelsSpawner* spawner = nullptr;
    Text* balance = nullptr;
};

// --- the balance ---

TEST_F(GoldViewsTest, TheBalanceShowsTheStoredAmountAtOnceWithoutABump) {
    Prefs::SetInt("Gold", 250);
    Build();
    harness.Step();
    EXPECT_EQ(balance->text(), "250");
    // The first amount is shown at normal scale; the bump is kept for changes that come after it.
    EXPECT_FLOAT_EQ(counter->transform().localScale().x, 1.0f);
}

TEST_F(GoldViewsTest, ALaterChangeShowsWithABumpThatEasesBack) {
    Prefs::SetInt("Gold", 250);
    Build();
    harness.Step();
    Decay::Removed.Raise();
    // The payment has already changed the balance, but the counter takes it up on the next frame,
    // so the old text is still expected here.
    EXPECT_EQ(balance->text(), "250");
    harness.Step();
    EXPECT_EQ(balance->text(), "253");
    // Set to 1.5, then eased a frame's worth towards 1 in the same frame.
    EXPECT_NEAR(counter->transform().localScale().x, 1.5f - 0.5f * 2 * frame, 1e-4f);
    // The distance to 1 shrinks by a share of 2 x frame in each frame, so it fades without quite
    // reaching zero. After three seconds about 0.5 x e^-6 = 0.001 is left, inside the tolerance of
    // 0.01.
    harness.StepSeconds(3);
    EXPECT_NEAR(counter->transform().localScale().y, 1.0f, 0.01f);
}

// --- the floating labels ---

TEST_F(GoldViewsTest, EachPaymentLaunchesOneLabelFromTheToolsLastPosition) {
    Build();
    harness.Step();
    // Reported before the payment, because a label takes the last known tool position at the
    // moment it is launched and does not follow the tool afterwards.
    ToolMover::ToolNormalizedPositionChanged.Raise(0.25f, 0.5f);
    Decay::Removed.Raise();
    const std::vector<GoldFloatingLabel*> labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    const GoldFloatingLabel& label = *labels[0];
    const Vector2 start{-250, 400};
    EXPECT_EQ(label.GetComponent<RectTransform>()->anchoredPosition, start);
    // No frame has run since the payment, so these are the launch values: the label begins at zero
    // scale and grows from there.
    EXPECT_EQ(label.transform().localScale(), Vector3::zero);
    for (const std::string& text : TextsOf(label)) EXPECT_EQ(text, "$3");
    // Fixes just the distance of the float point, 300 from the start, and leaves its direction
    // open.
    EXPECT_NEAR(Vector2::Distance(label.floatPosition(), start), 300, 0.01f);
}

TEST_F(GoldViewsTest, BeforeTheToolReportsALabelStartsAtTheCornerOfTheFrame) {
    Build();
    // Raised directly, so no gold is paid. An amount of 0 still launches a label, matching the
    // controller, which asks for one even when engraving pays nothing.
    GoldController::RequestFloatingLabel.Raise(0);
    ASSERT_EQ(Labels().size(), 1u);
    EXPECT_EQ(Labels()[0]->GetComponent<RectTransform>()->anchoredPosition, Vector2::zero);
    for (const std::string& text : TextsOf(*Labels()[0])) EXPECT_EQ(text, "$0");
}

TEST_F(GoldViewsTest, ALabelPopsOutToItsFloatPointThenShrinksAndFadesOnItsWayUp) {
    Build();
    ToolMover::ToolNormalizedPositionChanged.Raise(0.5f, 0.5f);
    GoldController::RequestFloatingLabel.Raise(5);
    GoldFloatingLabel& label = *Labels()[0];
    auto& rect = *label.GetComponent<RectTransform>();
    // At 0.9 seconds the label is near full size, close to its float point and still opaque: the
    // fade belongs to the second phase.
    harness.StepSeconds(0.9f);
    EXPECT_GT(label.transform().localScale().x, 0.95f);
    EXPECT_LT(Vector2::Distance(rect.anchoredPosition, label.floatPosition()), 5);
    EXPECT_FLOAT_EQ(label.GetComponent<CanvasGroup>()->alpha, 1.0f);
    // By 2.9 seconds the second phase is all but done. The easing closes in on its targets without
    // landing on them, hence the limits instead of exact values.
    harness.StepSeconds(2);
    EXPECT_LT(label.transform().localScale().x, 0.01f);
    EXPECT_LT(Vector2::Distance(rect.anchoredPosition, GoldFloatingLabel::finalPosition), 5);
    EXPECT_LT(label.GetComponent<CanvasGroup>()->alpha, 0.01f);
}

TEST_F(GoldViewsTest, TheLabelsStayShrunkUntilTheNextStageIsRequested) {
    Build();
    GoldController::RequestFloatingLabel.Raise(1);
    GoldController::RequestFloatingLabel.Raise(2);
    // Well past the fade, yet both label objects still exist; they are cleared by the spawn
    // request and not by the end of their animation.
    harness.StepSeconds(5);
    EXPECT_EQ(Labels().size(), 2u);
    SpawnStage(false);
    // The removal takes effect with the next frame, so the labels are counted after it.
    harness.Step();
    EXPECT_TRUE(Labels().empty());
}

// --- the finish window's reward ---

struct RewardCase {
    const char* name;
    bool bonusStage;
    // The shown total is the whole reward, not the extra: 12 x 3 = 36 and 12 x 5 = 60. The leading
    // space is part of the expected text.
    const char* multiplied;
    const char* caption;
};

void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardLabelsTest : public GoldFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardLabelsTest, ShowTheStageGoldThenTheMultipliedTotalAndTheOffersFactor) {
    GameObject* slot = nullptr;
    {
        ConstructionScope construction(scene);
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        slot = &UiBuilder::Element(canvas, "RewardSlot", {0.5f, 0.5f}, {0, 0}, {800, 300}).gameObject();
        GoldViewsBuilder::BuildRewardLabels(*slot);
    }
    auto* reward = slot->GetComponentInChildren<GoldRewardLabel>();
    auto* caption = slot->GetComponentInChildren<DoubleGoldAmountLabel>();
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(caption, nullptr);

    // The spawn's bonus flag sets the factor for both the caption and the total, so it comes
    // before the gold events.
    SpawnStage(GetParam().bonusStage);
    EXPECT_EQ(TextsOf(*caption), std::vector<std::string>{GetParam().caption});
    GoldController::StageGoldDefined.Raise(12);
    EXPECT_EQ(TextsOf(*reward), std::vector<std::string>{" $12"});
    // 999 fits neither total, which shows that the label multiplies the stage gold it was given
    // earlier and ignores the amount carried by this event.
    GoldController::GoldDoubled.Raise(999);
    EXPECT_EQ(TextsOf(*reward), std::vector<std::string>{GetParam().multiplied});
}

INSTANTIATE_TEST_SUITE_P(Stages, RewardLabelsTest,
                         ::testing::Values(RewardCase{"Normal", false, " $36", " 看视频领取3倍奖励"},
                                           RewardCase{"Bonus", true, " $60", " 看视频领取5倍奖励"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoldViewsTest, TheOffersCaptionGoesOnTheMultiplyButtonWhenThereIsOne) {
    GameObject* slot = nullptr;
    GameObject* button = nullptr;
    {
        ConstructionScope construction(scene);
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        slot = &UiBuilder::Element(canvas, "RewardSlot", {0.5f, 0.5f}, {0, 0}, {800, 300}).gameObject();
        button =
            &UiBuilder::Element(canvas, "DoubleGoldButton", {0.5f, 0.5f}, {0, -300}, {600, 150}).gameObject();
        GoldViewsBuilder::BuildRewardLabels(*slot, button);
    }
    // With a button passed in, the caption moves there instead of being added twice; the reward
    // label stays in the slot.
    EXPECT_EQ(slot->GetComponentInChildren<DoubleGoldAmountLabel>(), nullptr);
    EXPECT_NE(button->GetComponentInChildren<DoubleGoldAmountLabel>(), nullptr);
    EXPECT_NE(slot->GetComponentInChildren<GoldRewardLabel>(), nullptr);
}

}  // namespace
