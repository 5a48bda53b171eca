// The shipped screens with the desktop SDK's ad placeholders in them: on a portrait phone no placeholder
// may sit over another one, over a button or over the panel the player reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "economy/OpenShopButton.h"
#include "flow/StagesController.h"
#include "platform/core/Screen.h"
#include "platform/render/Rect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/sdk/DesktopPublisherSdk.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQuery.h"
#include "support/GameHarness.h"

namespace {

// The comparisons are strict, so rectangles that merely touch do not overlap: one from x 0 to 100
// and another starting at 100 fail b.x < a.xMax(), as 100 < 100 is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
           std::to_string(r.height);
}

// Starts the game from its loader scene for each test, then compares the on-screen rectangles of
// named objects.
class ScreenLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The size and the SDK are set before the scene loads, so the screens are laid out for 540
        // x 960 with the placeholders present from the start.
        Screen::SetSize(540, 960);
        PublisherSdk::SetCurrent(&sdk);
        std::string error;
        ASSERT_TRUE(GameContent::Load(MOLAR_CONTENT_DIR, &error)) << error;
        GameContent::RegisterScenes();
        ASSERT_TRUE(SceneManager::LoadSceneNow(GameContent::loaderSceneName));
        // Gives the loader scene a few frames to run before the active scene is used.
        harness.Step(4);
        ASSERT_NE(SceneManager::activeScene(), nullptr);
    }
    void TearDown() override {
        // The scenes go first, while the SDK they were started with is still current. The pointer
        // is then cleared because the SDK is a member of this fixture and dies with it.
        SceneManager::UnloadAll();
        PublisherSdk::SetCurrent(nullptr);
        Screen::SetSize(1080, 1920);
    }

    // The screen rectangle of a shown object, found by its path from the canvas or by its name.
    std::optional<Rect> Shown(const std::string& pathOrName) {
        const RectTransform* rect = nullptr;
        // A slash marks a path from the canvas; a plain name is searched among the active objects.
        if (pathOrName.find('/') != std::string::npos) {
            GameObject* canvas = SceneManager::activeScene()->Find("Canvas");
            // A path can lead to a hidden object, so being active in the hierarchy is checked
            // separately. A missing canvas, a missing child and a hidden one all end as an empty
            // result.
            Transform* found = canvas != nullptr ? canvas->transform().Find(pathOrName) : nullptr;
            if (found != nullptr && found->gameObject().activeInHierarchy())
                rect = found->gameObject().GetComponent<RectTransform>();
        } else {
            rect = UiQuery::FindActiveByName(pathOrName);
        }
        if (rect == nullptr) return std::nullopt;
        return rect->screenRect();
    }

    // Every pair of the named objects, all of them shown, lies apart.
    void ExpectApart(const std::vector<std::string>& names) {
        std::vector<Rect> rects;
        for (const std::string& name : names) {
            const std::optional<Rect> rect = Shown(name);
            // A fatal failure leaves this helper only, not the calling test, so a loop over
            // results or tabs still goes on to the next one.
            ASSERT_TRUE(rect.has_value()) << name << " is not shown";
            rects.push_back(*rect);
        }
        for (size_t a = 0; a < rects.size(); ++a) {
            // Starting at a + 1 compares each pair once and never an object with itself: four
            // names give six comparisons.
            for (size_t b = a + 1; b < rects.size(); ++b) {
                EXPECT_FALSE(Overlap(rects[a], rects[b])) << names[a] << " " << Describe(rects[a]) << " over "
                                                          << names[b] << " " << Describe(rects[b]);
            }
        }
    }

    GameHarness harness;
    DesktopPublisherSdk sdk;
};

TEST_F(ScreenLayoutTest, TheMainMenusCrossPromotionKeepsClearOfTheBannerTheStageLabelAndTheStartButton) {
    harness.StepSeconds(1);
    ExpectApart({"NativeAd_mini_video", "BannerAd", "MainMenu/StageLabel", "MainMenu/StartGameButton"});
}

TEST_F(ScreenLayoutTest, TheFinishWindowsNativeAdKeepsClearOfTheBannerTheButtonAndThePanelAfterEitherResult) {
    // Both results are raised in the same running scene, so the failed case is checked after a won
    // one without a reload.
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success ? "won" : "failed");
        StagesController::StageFinished.Raise(0, success, false);
        // The buttons come at five seconds, the continue button itself at seven.
        harness.StepSeconds(7.5f);
        ExpectApart(
            {"NativeAd_load_msg", "BannerAd", "StageFinished/Buttons/ContinueButton", "StageFinished/Panel"});
    }
}

TEST_F(ScreenLayoutTest, TheShopsNativeAdKeepsClearOfTheBannerAndTheUnlockButtonOnEveryTab) {
    harness.StepSeconds(1);
    OpenShopButton::RequestShopWindow.Raise();
    harness.StepSeconds(1);
    for (const char* kind : {"Teeth", "Gems", "Chairs"}) {
        SCOPED_TRACE(kind);
        // A tab that is not shown is not pressed. The check below still requires that kind's
        // unlock button to be shown, so a missing tab does not pass unnoticed unless its page is
        // already open.
        if (auto tab = Shown(std::string(kind) + "TabButton")) {
            const Vector2 centre{tab->x + tab->width / 2, tab->y + tab->height / 2};
            // Press and release are separated by a frame, so the press is seen before the release
            // arrives.
            harness.input().Press(centre);
            harness.Step();
            harness.input().Release(centre);
        }
        // Leaves the newly chosen page time to settle before its rectangles are read.
        harness.StepSeconds(0.5f);
        ExpectApart({"NativeAd_load_msg", "BannerAd", std::string("Unlock") + kind + "Button"});
    }
}

}  // namespace
