// The multiply offer where the shipped game puts it: its caption goes with the offer, so a failed stage's
// finish screen shows neither.
#include <gtest/gtest.h>

#include <string>

#include "content/GameContent.h"
#include "economy/DoubleGoldAmountLabel.h"
#include "flow/StagesController.h"
#include "monetization/DoubleGoldButton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/HeadlessPublisherSdk.h"
#include "platform/ui/CanvasGroup.h"
#include "support/GameHarness.h"

namespace {

// Loads the real content and enters through the loader scene, so the caption and the offer sit
// where the game places them. A failed ASSERT in SetUp skips the test body, while TearDown still
// runs.
class OffersOnTheScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        PublisherSdk::SetCurrent(&sdk);
        std::string error;
        ASSERT_TRUE(GameContent::Load(MOLAR_CONTENT_DIR, &error)) << error;
        GameContent::RegisterScenes();
        ASSERT_TRUE(SceneManager::LoadSceneNow(GameContent::loaderSceneName));
        harness.Step(4);
        ASSERT_NE(SceneManager::activeScene(), nullptr);
    }
    void TearDown() override {
        // Scenes are unloaded while the SDK is still current; only then is the pointer to the sdk
        // member dropped.
        SceneManager::UnloadAll();
        PublisherSdk::SetCurrent(nullptr);
    }

    // Expects exactly one T in the active scene. Any other count fails the test but still returns,
    // with null for none and the last found for several, so callers check for null before use.
    template <class T>
    T* Only() const {
        T* found = nullptr;
        int count = 0;
        for (GameObject* object : SceneManager::activeScene()->rootObjects()) {
            for (T* component : object->GetComponentsInChildren<T>(true)) {
                found = component;
                ++count;
            }
        }
        EXPECT_EQ(count, 1);
        return found;
    }

    // Declared before the harness, so it is destroyed after it.
    HeadlessPublisherSdk sdk;
    GameHarness harness;
};

TEST_F(OffersOnTheScreensTest, TheMultiplyCaptionShowsExactlyWhereTheOfferShows) {
    DoubleGoldAmountLabel* caption = Only<DoubleGoldAmountLabel>();
    DoubleGoldButton* offer = Only<DoubleGoldButton>();
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(caption->GetComponentInParent<DoubleGoldButton>(), offer);

    const struct {
        const char* name;
        bool success;
        bool ready;
    } cases[] = {{"failed", false, true},
                 {"won", true, true},
                 {"won without a ready ad", true, false},
                 {"failed after a win", false, true}};
    // The cases share one loaded scene, so each starts from what the one before left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sdk.settings().placements["double_mfzs"].ready = c.ready;
        StagesController::StageFinished.Raise(3, c.success, false);
        // The finish window has faded in.
        harness.StepSeconds(4);
        const GameObject& shown = caption->gameObject();
        const bool visible = c.success && c.ready;
        // An object can be active and yet fully transparent, so both are checked.
        EXPECT_EQ(shown.activeInHierarchy() && CanvasGroup::EffectiveAlpha(shown) > 0, visible);
        if (visible) EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(shown), 1.0f);
        // Spawning the next stage closes the finish window, ready for the next case.
        StagesController::RequestStageSpawn.Raise(4, nullptr);
        harness.StepSeconds(1);
    }
}

}  // namespace
