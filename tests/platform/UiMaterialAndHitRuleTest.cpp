/*
 * Checks two things a graphic can decide for itself by overriding Image: the material it is drawn
 * with and which points inside its rect count as hits. HalfImage overrides both, and its flag
 * switches the material on and off between builds. The screen is half the reference size, so one
 * pixel is two canvas units and mixing up the two spaces would show in the results.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiDrawListBuilder.h"
#include "support/GameHarness.h"

namespace {

// An image with its own shader and a hit rule of its own: points left of its centre fall through.
class HalfImage : public Image {
public:
    Material material{"Half", "UI/AreaMask"};
    bool withMaterial = true;
    // The pointer is to this image's own member, so a draw list holding it must not be used after
    // the image is gone.
    const Material* materialForRendering() const override { return withMaterial ? &material : nullptr; }
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera*) const override {
        // Compares in screen pixels against the rect's local origin; a point exactly on that line
        // is still a hit.
        return screenPoint.x >= rectTransform()->LocalToScreenPoint(Vector2::zero).x;
    }
};

class UiMaterialAndHitRuleTest : public ::testing::Test {
protected:
    UiMaterialAndHitRuleTest() { Screen::SetSize(540, 960); }
    ~UiMaterialAndHitRuleTest() override { Screen::SetSize(1080, 1920); }

    template <class T>
    T& UiObject(const char* name, Vector2 size) {
        GameObject& object = scene.CreateGameObject(name, &canvasObject.transform());
        object.AddComponent<RectTransform>().sizeDelta = size;
        return object.AddComponent<T>();
    }

    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
};

TEST_F(UiMaterialAndHitRuleTest, AnImageWithAMaterialDrawsInABatchOfItsOwnThatFindsTheCanvas) {
    UiObject<Image>("below", {200, 200});
    HalfImage& half = UiObject<HalfImage>("half", {400, 400});
    UiObject<Image>("above", {100, 100});
    UiDrawListBuilder builder;
    UiDrawList list;
    // The order matters: the checks after the loop read the list that the round with the material
    // left behind.
    for (bool withMaterial : {false, true}) {
        half.withMaterial = withMaterial;
        builder.Build(list);
        // Without the material the three images share one batch. With it the middle one stands
        // alone and splits its neighbours, which can't merge across it without changing the draw
        // order.
        ASSERT_EQ(list.batches().size(), withMaterial ? 3u : 1u) << withMaterial;
    }
    const UiDrawBatch& own = list.batches()[1];
    EXPECT_EQ(own.material, &half.material);
    EXPECT_EQ(own.vertexCount, 6u);
    EXPECT_EQ(list.batches()[0].material, nullptr);
    // The screen's centre is the canvas's origin, and its corner half the canvas away.
    const Vector3 centre = own.screenToCanvas.MultiplyPoint3x4({270, 480, 0});
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    // The corner is 270 pixels right of the centre, which at a scale of 0.5 is 540 units.
    const Vector3 corner = own.screenToCanvas.MultiplyPoint3x4({540, 960, 0});
    EXPECT_NEAR(corner.x, canvas.size().x / 2, 1e-2f);
    EXPECT_NEAR(corner.y, canvas.size().y / 2, 1e-2f);
}

TEST_F(UiMaterialAndHitRuleTest, APointTheGraphicRejectsReachesWhatLiesBelow) {
    Image& below = UiObject<Image>("below", {400, 400});
    HalfImage& half = UiObject<HalfImage>("half", {400, 400});
    struct Case {
        Vector2 point;
        // Both images cover 170 to 370 pixels across, and half lies on top. Its centre is at 270,
        // so it rejects 250 and keeps 290.
        const GameObject* top;
    } cases[] = {{{250, 480}, &below.gameObject()}, {{290, 480}, &half.gameObject()}};
    for (const Case& c : cases) {
        const auto hits = EventSystem::RaycastAll(c.point);
        ASSERT_FALSE(hits.empty()) << c.point.ToString();
        EXPECT_EQ(hits.front().gameObject, c.top) << c.point.ToString();
    }
}

}  // namespace
