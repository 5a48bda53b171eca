/*
 * Tests the options window together with the ads around it, and separately the notifications
 * switch. For the window, a menu with a visible cross-promotion slot is opened first, then the
 * gear and close buttons are clicked and a headless publisher SDK is asked which ad placements
 * still have a rectangle on screen. The switch is built on a bare object, fed from stored values,
 * and judged by its sprite, its announcements and what it writes back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/AdsBuilder.h"
#include "content/UiBuilder.h"
#include "flow/Window.h"
#include "monetization/OriginAdsRect.h"
#include "monetization/ZorPushItem.h"
#include "platform/events/Subscription.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/sdk/HeadlessPublisherSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "settings/NotificationsEnabledToggle.h"
#include "settings/OptionsWindow.h"
#include "support/GameHarness.h"

namespace {

// An options window with its own native ad slot over a menu whose cross-promotion slot is showing.
class OptionsWindowTest : public ::testing::Test {
protected:
    OptionsWindowTest() {
        // The SDK is made current before any ad slot is built, so the slots and the window work
        // against this recorder from the start.
        PublisherSdk::SetCurrent(&sdk);
        ZorPushItem::currentZorPushItem = nullptr;
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        {
            ConstructionScope construction(scene);
            GameObject& menu = UiBuilder::WindowObject(canvas, "Menu");
            slot = &AdsBuilder::AddCrossPromotionSlot(menu);
            gear = &UiBuilder::Element(menu, "Gear", {0.5f, 0.5f}, {0, 0}, {100, 100})
                        .gameObject()
                        .AddComponent<Button>();
            GameObject& window = UiBuilder::WindowObject(canvas, "Options");
            RectTransform& close = UiBuilder::Element(window, "Close", {1, 1}, {-60, -60}, {100, 100});
            RectTransform& ad = UiBuilder::Element(window, "Ad", {0.5f, 0}, {0, 120}, {170, 170});
            options = &window.AddComponent<OptionsWindow>();
            // The window's buttons and ad slot are wired inside the construction scope, before the
            // first frame is stepped, so the window already has them when it starts running.
            options->openButtons.push_back(gear);
            options->closeButton = &close.gameObject().AddComponent<Button>();
            options->nativeAd = &AdsBuilder::AddNativeAdSlot(ad.gameObject());
        }
        harness.Step();
        canvas.transform().Find("Menu")->gameObject().GetComponent<Window>()->Open();
        slot->Show();
        // Subscribed last, once the menu is open and the slot shown, so lockRequests holds only
        // what the test's own clicks cause.
        locks = OptionsWindow::RequestToolMovementLock.Subscribe(
            [this](bool locked) { lockRequests.push_back(locked); });
    }
    ~OptionsWindowTest() override {
        // Both pointers are static and would outlive the fixture: the SDK is a member about to be
        // destroyed, and the slot belongs to this test's scene.
        PublisherSdk::SetCurrent(nullptr);
        ZorPushItem::currentZorPushItem = nullptr;
    }

    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    HeadlessPublisherSdk sdk;
    ZorPushItem* slot = nullptr;
    Button* gear = nullptr;
    OptionsWindow* options = nullptr;
    std::vector<bool> lockRequests;
    // Members are destroyed in reverse order, so as the last one this subscription ends before the
    // lockRequests vector its callback writes to.
    Subscription locks;
};

TEST_F(OptionsWindowTest, OpenItLocksTheToolShowsTheNativeAdAndHidesTheSlotAndClosingUndoesEachOfThem) {
    // The slot has to be visible beforehand, or its absence after the gear click would prove
    // nothing.
    ASSERT_TRUE(sdk.NativeAdRect(ZorPushItem::placement));
    gear->Click();
    harness.Step();
    EXPECT_TRUE(OptionsWindow::isShowing);
    EXPECT_EQ(lockRequests, std::vector<bool>{true});
    EXPECT_TRUE(sdk.NativeAdRect(OriginAdsRect::placement));
    EXPECT_FALSE(sdk.NativeAdRect(ZorPushItem::placement));

    options->closeButton->Click();
    harness.Step();
    EXPECT_FALSE(OptionsWindow::isShowing);
    EXPECT_EQ(lockRequests, (std::vector<bool>{true, false}));
    EXPECT_FALSE(sdk.NativeAdRect(OriginAdsRect::placement));
    EXPECT_TRUE(sdk.NativeAdRect(ZorPushItem::placement));
}

TEST_F(OptionsWindowTest, TheSlotStaysAwayAfterTheWindowClosesWhenItWasClosedMeanwhile) {
    gear->Click();
    // Closing the slot while the window hides it is a lasting choice: the window brings back a
    // slot it hid itself, as the previous test shows, but not one closed in the meantime.
    slot->Close();
    options->closeButton->Click();
    EXPECT_FALSE(sdk.NativeAdRect(ZorPushItem::placement));
}

// The notifications switch keeps "NotificationsEnabled": read as on exactly when 1, inverted and stored on a
// click, and switched off by a refused permission.
struct NotificationsCase {
    // Empty means that no key is written before the toggle starts, which differs from a stored 0:
    // the first reads as on, the second as off.
    std::optional<int> stored;
    bool readAsOn;
};

class NotificationsEnabledToggleTest : public ::testing::TestWithParam<NotificationsCase> {
protected:
    // Builds the toggle with the button and image it needs on the same object and assigns the
    // sprites before the scope closes. The store must be filled before this is called, and the
    // caller steps a frame before reading the state.
    NotificationsEnabledToggle& Make() {
        ConstructionScope construction(scene);
        GameObject& object = scene.CreateGameObject("Notifications");
        object.AddComponent<Button>();
        auto& toggle = object.AddComponent<NotificationsEnabledToggle>();
        toggle.image = &object.AddComponent<Image>();
        toggle.activeSprite = &on;
        toggle.inactiveSprite = &off;
        return toggle;
    }
    // Callers compare the returned pointer with the fixture's two sprites, so identity counts and
    // not the name.
    static const Sprite* Shown(NotificationsEnabledToggle& toggle) {
        return toggle.GetComponent<Image>()->sprite();
    }
    // 99 stands for a missing key, since the toggle itself writes 0 or 1.
    static int Stored() { return Prefs::GetInt(NotificationsEnabledToggle::_notificationsPrefsKey, 99); }

    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    Sprite on{"on"};
    Sprite off{"off"};
};

TEST_P(NotificationsEnabledToggleTest, ItStartsFromTheStoreAndEachClickStoresTheOtherValue) {
    const NotificationsCase& c = GetParam();
    if (c.stored) Prefs::SetInt(NotificationsEnabledToggle::_notificationsPrefsKey, *c.stored);
    std::vector<bool> announced;
    // The starting state is announced as well, so the listener has to be there before the toggle
    // is made; the click then adds the opposite value as the second entry.
    Subscription listen =
        NotificationsEnabledToggle::NotificationsToggled.Subscribe([&](bool on) { announced.push_back(on); });
    NotificationsEnabledToggle& toggle = Make();
    harness.Step();
    EXPECT_EQ(toggle.currentlyActive(), c.readAsOn);
    EXPECT_EQ(Shown(toggle), c.readAsOn ? &on : &off);

    toggle.GetComponent<Button>()->Click();
    EXPECT_EQ(Stored(), c.readAsOn ? 0 : 1);
    EXPECT_EQ(Shown(toggle), c.readAsOn ? &off : &on);
    EXPECT_EQ(announced, (std::vector<bool>{c.readAsOn, !c.readAsOn}));
}

TEST_P(NotificationsEnabledToggleTest, ARefusedPermissionStoresOffAndAGrantedOneKeepsThePlayersChoice) {
    const NotificationsCase& c = GetParam();
    if (c.stored) Prefs::SetInt(NotificationsEnabledToggle::_notificationsPrefsKey, *c.stored);
    NotificationsEnabledToggle& toggle = Make();
    harness.Step();
    toggle.OnAuthorizationStatusChanged(true);
    // A grant does not switch anything on: a toggle that read 0 or 2 as off has 0 in the store
    // afterwards, and one that was on has 1.
    EXPECT_EQ(Stored(), c.readAsOn ? 1 : 0);
    // The refusal follows the grant on the same toggle, so for the cases that were on it has to
    // turn a running switch off.
    toggle.OnAuthorizationStatusChanged(false);
    EXPECT_EQ(Stored(), 0);
    EXPECT_FALSE(toggle.currentlyActive());
    EXPECT_EQ(Shown(toggle), &off);
}

INSTANTIATE_TEST_SUITE_P(StoredValues, NotificationsEnabledToggleTest,
                         ::testing::Values(NotificationsCase{std::nullopt, true}, NotificationsCase{1, true},
                                           NotificationsCase{0, false}, NotificationsCase{2, false}));

}  // namespace
