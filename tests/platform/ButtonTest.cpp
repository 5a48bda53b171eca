/*
 * Checks that Click raises onClick on its own button alone, and does nothing while the button is
 * not interactable, is disabled or sits on an inactive object.
 */
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "support/GameHarness.h"

namespace {

class ButtonTest : public ::testing::Test {
protected:
    Button& MakeButton(const char* name) { return scene.CreateGameObject(name).AddComponent<Button>(); }

    // Returns how many times a single Click reached a subscriber, so 1 means raised and 0 ignored.
    // The callback writes to clicks by reference, which is why the subscription is a local
    // declared after it and destroyed before it.
    int ClicksOf(Button& button) {
        int clicks = 0;
        Subscription subscription = button.onClick.Subscribe([&] { ++clicks; });
        button.Click();
        return clicks;
    }

    GameHarness harness;
    Scene& scene = harness.EmptyScene();
};

TEST_F(ButtonTest, ClickRaisesOnlyThatButtonsEvent) {
    Button& pressed = MakeButton("pressed");
    Button& other = MakeButton("other");
    int otherClicks = 0;
    // Held in a local so that the subscription is still in force when the other button is clicked.
    Subscription subscription = other.onClick.Subscribe([&] { ++otherClicks; });
    EXPECT_EQ(ClicksOf(pressed), 1);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(ButtonTest, ClickIsIgnoredWhileNotInteractable) {
    Button& button = MakeButton("button");
    button.interactable = false;
    EXPECT_EQ(ClicksOf(button), 0);
}

TEST_F(ButtonTest, ClickIsIgnoredOnAnInactiveObjectOrDisabledButton) {
    Button& hidden = MakeButton("hidden");
    hidden.gameObject().SetActive(false);
    EXPECT_EQ(ClicksOf(hidden), 0);

    Button& disabled = MakeButton("disabled");
    disabled.SetEnabled(false);
    EXPECT_EQ(ClicksOf(disabled), 0);
}

}  // namespace
