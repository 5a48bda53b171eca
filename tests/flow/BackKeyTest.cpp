/*
 * Checks what a press of a back key does in the game menu: it may close a pop-up, open the SDK's
 * own exit dialog, or open the quit window with its ads. The fixture builds the three objects in
 * one scene, and Press() feeds the key through the harness, after which the tests read window
 * states and the ads recorded by the headless SDK. The current SDK, the quit request, the current
 * push item and the shop flag are process-wide, so the fixture clears them around the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AdsBuilder.h"
#include "content/QuitWindowBuilder.h"
#include "content/UiBuilder.h"
#include "economy/ShopWindow.h"
#include "flow/PhysicalButton.h"
#include "flow/QuitGameWindow.h"
#include "flow/Window.h"
#include "monetization/UIAds.h"
#include "monetization/ZorPushItem.h"
#include "platform/core/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/sdk/HeadlessPublisherSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/GameHarness.h"

namespace {

// A menu with its cross-promotion slot showing, a pop-up whose close button the back key clicks, and the
// shipped quit window with the pop-up listed as blocking.
class BackKeyFixture : public ::testing::Test {
protected:
    BackKeyFixture() {
        PublisherSdk::SetCurrent(&sdk);
        Application::ResetQuit();
        ZorPushItem::currentZorPushItem = nullptr;
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        {
            // The windows are built inside one scope that closes before the first Step. The pop-up
            // has to come before the quit window, which receives it in its list of blocking
            // windows.
            ConstructionScope construction(scene);
            GameObject& menu = UiBuilder::WindowObject(canvas, "Menu");
            slot = &AdsBuilder::AddCrossPromotionSlot(menu);
            GameObject& popUpObject = UiBuilder::WindowObject(canvas, "PopUp");
            popUp = popUpObject.GetComponent<Window>();
            RectTransform& close = UiBuilder::Element(popUpObject, "Close", {1, 1}, {-60, -60}, {100, 100});
            popUpClose = &close.gameObject().AddComponent<Button>();
            close.gameObject().AddComponent<PhysicalButton>();
            quit = &QuitWindowBuilder::Build(canvas, {popUp});
        }
        harness.Step();
        // The slot is shown after the first frame, so each test starts with its native ad on
        // screen and can tell when the quit window takes it away.
        slot->Show();
        popUpCloseSubscription = popUpClose->onClick.Subscribe([this] { popUp->Close(); });
    }
    // The members are destroyed after this body, so the static SDK pointer is cleared while sdk
    // still exists and never dangles.
    ~BackKeyFixture() override {
        PublisherSdk::SetCurrent(nullptr);
        Application::ResetQuit();
        ZorPushItem::currentZorPushItem = nullptr;
        ShopWindow::isShowing = false;
    }

    // Down, and up again the frame after.
    void Press(KeyCode key) {
        harness.input().Key(key);
        harness.Step(2);
    }
    Window& quitWindow() const { return *quit->GetComponent<Window>(); }
    Button& Named(const char* name) const {
        return *quit->transform()
                    .FindRequired(std::string("Panel/") + name)
                    ->gameObject()
                    .GetComponent<Button>();
    }
    int ExitInterstitials() const {
        int count = 0;
        for (const std::string& placement : sdk.openedAds()) count += placement == "exit_game" ? 1 : 0;
        return count;
    }

    // Declaration order matters: scene is taken from harness, so harness comes first. The
    // subscription is last and therefore destroyed first, while the scene and the button it
    // listens to still exist.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    HeadlessPublisherSdk sdk;
    ZorPushItem* slot = nullptr;
    Window* popUp = nullptr;
    Button* popUpClose = nullptr;
    QuitGameWindow* quit = nullptr;
    Subscription popUpCloseSubscription;
};

struct BackKeyCase {
    KeyCode key;
    bool popUpOpen;
    bool exitDialog;
};

class BackKeyTest : public BackKeyFixture, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, ABlockingPopUpTakesTheKeyOtherwiseTheSdksDialogOrTheQuitWindowWithItsAdsAsks) {
    const BackKeyCase& c = GetParam();
    sdk.settings().exitDialog = c.exitDialog;
    if (c.popUpOpen) popUp->Open();
    Press(c.key);

    // An open pop-up uses up the key, so nothing asks. With no pop-up and exitDialog false, asks
    // and windowAsks are both true: no SDK dialog, the window open, one interstitial.
    const bool asks = !c.popUpOpen;
    EXPECT_FALSE(popUp->IsOpened());
    EXPECT_EQ(sdk.exitDialogsOpened(), asks && c.exitDialog ? 1 : 0);
    const bool windowAsks = asks && !c.exitDialog;
    EXPECT_EQ(quitWindow().IsOpened(), windowAsks);
    EXPECT_EQ(ExitInterstitials(), windowAsks ? 1 : 0);
    EXPECT_EQ(sdk.NativeAdRect("load_msg").has_value(), windowAsks);
    // The two native ads exclude each other: the slot's ad must be gone exactly when the quit
    // window shows its own.
    EXPECT_EQ(sdk.NativeAdRect(ZorPushItem::placement).has_value(), !windowAsks);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BackKeyTest,
    ::testing::Values(BackKeyCase{KeyCode::Escape, false, false}, BackKeyCase{KeyCode::Escape, true, false},
                      BackKeyCase{KeyCode::Escape, false, true}, BackKeyCase{KeyCode::Escape, true, true},
                      BackKeyCase{KeyCode::E, false, false}, BackKeyCase{KeyCode::E, true, false},
                      BackKeyCase{KeyCode::Back, false, false}));

TEST_F(BackKeyFixture, TheBackKeyInTheQuitWindowPressesItsStayButtonWhichBringsTheSlotBack) {
    Press(KeyCode::Escape);
    ASSERT_TRUE(quitWindow().IsOpened());
    Press(KeyCode::Escape);
    EXPECT_FALSE(quitWindow().IsOpened());
    // The one interstitial came from opening the window; closing it must not add a second.
    EXPECT_EQ(ExitInterstitials(), 1);
    EXPECT_FALSE(sdk.NativeAdRect("load_msg"));
    EXPECT_TRUE(sdk.NativeAdRect(ZorPushItem::placement));
}

TEST_F(BackKeyFixture, ClosingTheQuitWindowOverTheShopLeavesTheSlotToTheShop) {
    Press(KeyCode::Escape);
    // The flag is set once the quit window is open, so it can affect only what closing does with
    // the slot.
    ShopWindow::isShowing = true;
    Named(QuitWindowBuilder::stayButtonName).Click();
    EXPECT_FALSE(quitWindow().IsOpened());
    EXPECT_FALSE(sdk.NativeAdRect(ZorPushItem::placement));
}

TEST_F(BackKeyFixture, TheQuitButtonEndsTheRunThroughTheSdk) {
    Press(KeyCode::Escape);
    // Opening the window alone must not end the run; only the button does.
    EXPECT_FALSE(Application::quitRequested());
    Named(QuitWindowBuilder::quitButtonName).Click();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(BackKeyFixture, TheIKeyFlipsTheDevelopmentAdReadiness) {
    // The flag is static and may start either way, so the test compares with the value it found.
    // The second press also puts that value back for later tests.
    const bool before = UIAds::isInternetReady;
    Press(KeyCode::I);
    EXPECT_NE(UIAds::isInternetReady, before);
    Press(KeyCode::I);
    EXPECT_EQ(UIAds::isInternetReady, before);
}

}  // namespace
