/*
 * Checks the cross-promotion slot, which opens a native ad over its content rectangle. Two static
 * pointers are involved: one to the slot created last, the other to the slot shown last, which the
 * static hide and show calls act on. Hiding closes the ad but keeps the slot current, so it can
 * come back, while closing makes it forgotten. The last test drives a menu slot through stage
 * events instead of direct calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "content/AdsBuilder.h"
#include "flow/StagesController.h"
#include "monetization/ZorPushItem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

class ZorPushItemTest : public AdsFixture {
protected:
    // The content is smaller than the slot, 180 by 160 within 200 by 200, so a test can tell which
    // of the two rectangles the ad was given.
    ZorPushItem& MakeSlot(const char* name) {
        GameObject& object = scene.CreateGameObject(name, &canvas.transform());
        object.AddComponent<RectTransform>().sizeDelta = {200, 200};
        auto& item = object.AddComponent<ZorPushItem>();
        GameObject& content = scene.CreateGameObject("Content", &object.transform());
        item.content = &content.AddComponent<RectTransform>();
        item.content->sizeDelta = {180, 160};
        return item;
    }

    // Built in an initialiser because the slot below needs the canvas as its parent, so the two
    // must stay in this order.
    GameObject& canvas = [this]() -> GameObject& {
        GameObject& object = scene.CreateGameObject("Canvas");
        object.AddComponent<Canvas>();
        return object;
    }();
    ZorPushItem& slot = MakeSlot("Slot");
};

TEST_F(ZorPushItemTest, TheSlotShowsOnceHidesAndComesBackUntilItIsClosed) {
    // Holds without a frame having been stepped, so the instance is set when the component is
    // added.
    EXPECT_EQ(ZorPushItem::instance, &slot);
    slot.Show();
    // Showing again while the slot is already shown must not open a second ad, hence the single
    // recorded call.
    slot.Show();
    EXPECT_EQ(sdk.nativeCalls, std::vector<std::string>{"open mini_video"});
    EXPECT_EQ(sdk.NativeAdRect(ZorPushItem::placement), slot.content->screenRect());
    EXPECT_EQ(ZorPushItem::currentZorPushItem, &slot);

    ZorPushItem::HideCurrentZorPushItem();
    EXPECT_FALSE(sdk.NativeAdRect(ZorPushItem::placement).has_value());
    // After a hide the ad is gone but the slot still counts as showing. That is what allows
    // ShowCurrentZorPushItem to open it again.
    EXPECT_TRUE(slot.isShowing);
    EXPECT_EQ(ZorPushItem::currentZorPushItem, &slot);
    ZorPushItem::ShowCurrentZorPushItem();
    EXPECT_TRUE(sdk.NativeAdRect(ZorPushItem::placement).has_value());

    slot.Close();
    EXPECT_FALSE(slot.isShowing);
    EXPECT_EQ(ZorPushItem::currentZorPushItem, nullptr);
    // From here the list should stay empty: once closed, neither the static calls nor CheckShow
    // may reach the SDK.
    sdk.nativeCalls.clear();
    ZorPushItem::ShowCurrentZorPushItem();
    ZorPushItem::HideCurrentZorPushItem();
    slot.CheckShow();
    EXPECT_TRUE(sdk.nativeCalls.empty());
    EXPECT_FALSE(sdk.NativeAdRect(ZorPushItem::placement).has_value());
}

TEST_F(ZorPushItemTest, TheLastSlotShownIsCurrentAndADestroyedOneIsForgotten) {
    ZorPushItem& other = MakeSlot("Other");
    // A slot created later takes over the instance pointer, even though it has not been shown.
    EXPECT_EQ(ZorPushItem::instance, &other);
    slot.Show();
    other.Show();
    EXPECT_EQ(ZorPushItem::currentZorPushItem, &other);

    Destroy(other.gameObject());
    harness.Step();
    // The first slot was shown too, yet it does not become current again. Both pointers simply go
    // to null.
    EXPECT_EQ(ZorPushItem::currentZorPushItem, nullptr);
    EXPECT_EQ(ZorPushItem::instance, nullptr);
}

TEST_F(ZorPushItemTest, TheMenuSlotShowsFromAStagesSpawnToItsStart) {
    ZorPushItem& menuSlot = AdsBuilder::AddCrossPromotionSlot(canvas);
    // The slot gets a frame to start before the first stage event, as it has in the game.
    harness.Step();
    StageConfig stage;

    StagesController::RequestStageSpawn.Raise(0, &stage);
    EXPECT_TRUE(menuSlot.isShowing);
    EXPECT_EQ(sdk.NativeAdRect(ZorPushItem::placement), menuSlot.content->screenRect());

    StagesController::StageStarted.Raise(0, &stage);
    EXPECT_FALSE(menuSlot.isShowing);
    EXPECT_FALSE(sdk.NativeAdRect(ZorPushItem::placement).has_value());

    // Cleared so that the next check sees only what the finish causes, which should be nothing.
    sdk.nativeCalls.clear();
    StagesController::StageFinished.Raise(0, true, false);
    EXPECT_TRUE(sdk.nativeCalls.empty());
}

}  // namespace
