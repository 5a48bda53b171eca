/*
 * Checks the switch that turns the double-reward offer on and off after a stage. The switch
 * component copies the toggle's value to its own flag, the offer button's interactable state and
 * colour, and the tick. The copy after a tap is given a frame, while a stage start is expected to
 * reset everything at once. When toggle and flag already agree, nothing is written, so the offer's
 * own changes survive.
 */
#include <gtest/gtest.h>

#include "OffersFixture.h"
#include "content/OffersBuilder.h"
#include "flow/StagesController.h"
#include "monetization/DoubleGoldButton.h"
#include "monetization/ToogleDoubleReward.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

class ToogleDoubleRewardTest : public OffersFixture {
protected:
    // Runs after the member initialisers below have built the offer. It gives the offer one frame
    // to start before the stage finish is raised with a ready ad.
    ToogleDoubleRewardTest() {
        harness.Step();
        sdk.settings().placements["double_mfzs"].ready = true;
        StagesController::StageFinished.Raise(3, true, false);
    }

    // Declaration order matters from here on: each member is initialised from the ones above it,
    // so moving one up would read a reference not yet bound.
    GameObject& window = OpenedWindow("StageFinished");
    GameObject& slot =
        UiBuilder::Element(window, "RewardSlot", {0.5f, 0.5f}, {0, 0}, {800, 220}).gameObject();
    GameObject& offer = OffersBuilder::AddMultiplyOffer(slot).gameObject();
    ToogleDoubleReward& switcher = *offer.GetComponent<ToogleDoubleReward>();
    GameObject& toggleObject = switcher.toogle->gameObject();
    Toggle& toggle = *switcher.toogle;
    Button& button = *offer.GetComponent<Button>();
    const Image& image = *offer.GetComponent<Image>();
    const Text& tick = *toggleObject.GetComponentInChildren<Text>(true);
};

TEST_F(ToogleDoubleRewardTest, TappingTheSwitchGreysTheOfferAndTappingItAgainBringsItBack) {
    // If the disabled colour were white, the colour comparisons below would pass without any
    // greying.
    ASSERT_NE(switcher.disableColor, Color::white);
    ASSERT_TRUE(toggle.isOn());
    Tap(toggleObject);
    harness.Step();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(switcher.isOn);
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(image.color(), switcher.disableColor);
    EXPECT_FALSE(tick.enabled());

    Tap(toggleObject);
    harness.Step();
    EXPECT_TRUE(switcher.isOn);
    EXPECT_TRUE(button.interactable);
    EXPECT_EQ(image.color(), Color::white);
    EXPECT_TRUE(tick.enabled());
}

TEST_F(ToogleDoubleRewardTest, AgreeingValuesChangeNothingSoTheOffersOwnStateStands) {
    // The offer goes dead while its ad plays; a switch that already agrees must not wake it.
    button.interactable = false;
    // Several frames pass, because a switch that wrote its state each frame would set the button
    // interactable again.
    harness.Step(3);
    EXPECT_FALSE(button.interactable);
}

TEST_F(ToogleDoubleRewardTest, EveryStageStartsWithTheSwitchOnAndTheOfferEnabled) {
    Tap(toggleObject);
    harness.Step();
    // Confirms that the offer really was off, so the checks after the stage start prove a reset.
    ASSERT_FALSE(button.interactable);
    // No frame is stepped afterwards, so the reset has to happen inside the event handler.
    StagesController::StageStarted.Raise(4, nullptr);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(switcher.isOn);
    EXPECT_TRUE(button.interactable);
    EXPECT_EQ(image.color(), Color::white);
}

}  // namespace
