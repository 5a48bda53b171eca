/*
 * Checks how OriginAdsRect sizes the square for its native ad and when it opens and closes that
 * ad. MakeRect builds a slot under the canvas, with or without the child rectangle, and the tests
 * then step a frame or call ShowAds directly. Results are read from the child's size, the SDK's
 * open rectangle and the journal of native ad calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "monetization/OriginAdsRect.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

class OriginAdsRectTest : public AdsFixture {
protected:
    // A rectangle of this size in the middle of the screen, with the child the ad goes in.
    OriginAdsRect& MakeRect(Vector2 size, bool withChild = true) {
        GameObject& object = scene.CreateGameObject("NativeAdSlot", &canvas.transform());
        object.AddComponent<RectTransform>().sizeDelta = size;
        auto& origin = object.AddComponent<OriginAdsRect>();
        if (withChild) {
            GameObject& child = scene.CreateGameObject("NativeAd", &object.transform());
            origin.realTrans = &child.AddComponent<RectTransform>();
            // Neither square nor any expected side, so a size left unset cannot pass.
            origin.realTrans->sizeDelta = {10, 20};
        }
        return origin;
    }

    GameObject& canvas = [this]() -> GameObject& {
        GameObject& object = scene.CreateGameObject("Canvas");
        object.AddComponent<Canvas>();
        return object;
    }();
};

// A half goes to the even neighbour: 301.5 gives 302, but 300.5 gives 300, where rounding up would
// give 301.
TEST_F(OriginAdsRectTest, TheAdSquareIsTheSmallerSideRoundedHalvesToEven) {
    struct Case {
        Vector2 size;
        float side;
    } cases[] = {
        {{301.5f, 400}, 302}, {{300.5f, 400}, 300}, {{500, 250.4f}, 250},
        {{640, 640.6f}, 640}, {{1000, 160}, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.ToString());
        OriginAdsRect& origin = MakeRect(c.size);
        harness.Step();
        EXPECT_EQ(origin.realTrans->rect().width, c.side);
        EXPECT_EQ(origin.realTrans->rect().height, c.side);
    }
}

TEST_F(OriginAdsRectTest, ShowingBeforeTheFirstFrameSizesTheSquareFirstAndOpensItsScreenRect) {
    OriginAdsRect& origin = MakeRect({301.5f, 400});
    // No frame has run yet, so ShowAds itself must size the square: the smaller side 301.5 becomes
    // 302.
    origin.ShowAds();
    const std::optional<Rect> opened = sdk.NativeAdRect(OriginAdsRect::placement);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, origin.realTrans->screenRect());
    EXPECT_EQ(opened->width, 302);
    EXPECT_EQ(origin.rectTrans, origin.GetComponent<RectTransform>());
}

TEST_F(OriginAdsRectTest, WithoutTheChildRectangleShowingDoesNothing) {
    // Opened before the slot is made, so the message is caught whether it comes from ShowAds or
    // from the frame after.
    LogCapture capture;
    OriginAdsRect& origin = MakeRect({400, 400}, false);
    origin.ShowAds();
    harness.Step();
    EXPECT_TRUE(sdk.nativeCalls.empty());
    EXPECT_TRUE(
        capture.Contains("OriginAdsRect NativeAdSlot: needs its own rectangle and the one the ad goes in"));
}

TEST_F(OriginAdsRectTest, HidingOrDisablingTheRectangleClosesTheAd) {
    OriginAdsRect& origin = MakeRect({400, 400});
    harness.Step();
    origin.ShowAds();
    // Static, so it closes the ad by its placement and needs no instance.
    OriginAdsRect::HideAds();
    EXPECT_FALSE(sdk.NativeAdRect(OriginAdsRect::placement).has_value());

    // Opened again, so that disabling has an ad to close.
    origin.ShowAds();
    origin.SetEnabled(false);
    EXPECT_FALSE(sdk.NativeAdRect(OriginAdsRect::placement).has_value());
    // A repeated close would leave the SDK's state the same, so only the exact list shows that
    // each open got one close.
    EXPECT_EQ(sdk.nativeCalls, (std::vector<std::string>{"open load_msg", "close load_msg", "open load_msg",
                                                         "close load_msg"}));
}

}  // namespace
