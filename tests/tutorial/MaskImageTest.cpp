/*
 * Drives a mask overlay through its show, follow and clear calls and checks three outcomes: which
 * screen points let a touch through, where the hole lies, and which values reach the material.
 * Every test starts from a new fixture holding a canvas with the mask stretched over it, then adds
 * the elements or scene objects it needs. Most checks ask the mask directly through PassesAt,
 * while one goes through the event system to see which object is hit first.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "support/GameHarness.h"
#include "tutorial/MaskImage.h"

namespace {

const Color shade(0, 0, 0, 0.6f);

class MaskImageTest : public ::testing::Test {
protected:
    // The mask is created before any Target, so targets are later siblings under the same canvas.
    // The members below are already built when this body runs.
    MaskImageTest() {
        mask = &UiLayout::Stretch(canvasObject, "Mask").gameObject().AddComponent<MaskImage>();
        harness.Step();
    }

    RectTransform& Target(Vector2 position, Vector2 size, float angle = 0.0f) {
        RectTransform& rect = UiLayout::Element(canvasObject, "Target", {0.5f, 0.5f}, position, size);
        rect.gameObject().transform().SetLocalRotation(Quaternion::Euler(0, 0, angle));
        return rect;
    }

    // Whether a touch at the screen point passes through the overlay to what lies below.
    bool PassesAt(Vector2 point) const { return !mask->IsRaycastLocationValid(point, nullptr); }

    Vector2 ScreenCentreOf(const RectTransform& rect) const {
        return rect.LocalToScreenPoint(rect.rect().center());
    }

    // Declaration order matters here: members are initialised from top to bottom, and the scene,
    // canvas object and canvas each come from the one before.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    MaskImage* mask = nullptr;
};

TEST_F(MaskImageTest, AHoleOverAnInterfaceElementLetsTouchesThroughOnlyOverThatElement) {
    RectTransform& target = Target({200, -300}, {300, 100});
    mask->ShowMask(shade, 1.0f, &target);
    std::array<Vector3, 4> corners;
    target.GetWorldCorners(corners);
    const Vector2 low = corners[0], high = corners[2];
    // Points half a unit inside two opposite corners must pass, and points 8 units beyond an edge
    // must not. This pins the hole to the element's bounds without testing the exact border.
    const Vector2 in(0.5f, 0.5f), out(8, 8);
    struct Case {
        Vector2 point;
        bool passes;
    } cases[] = {
        {(low + high) * 0.5f, true},       {low + in, true},           {high - in, true},
        {low - out, false},                {high + out, false},        {Vector2(low.x - out.x, (low.y + high.y) / 2), false},
        {Vector2(540, 960), false},
    };
    for (const Case& c : cases) EXPECT_EQ(PassesAt(c.point), c.passes) << c.point.ToString();
    // The hole rectangle takes the element's place on screen.
    std::array<Vector3, 4> hole;
    mask->holeRect()->GetWorldCorners(hole);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Vector3::Distance(hole[i], corners[i]), 0.0f, 0.01f) << i;
}

// Half extents of 150 by 50 become 50 by 150 after the quarter turn, so 140 up and 40 across are
// inside, while 140 and 60 across are outside.
TEST_F(MaskImageTest, ARotatedElementTurnsItsHoleWithIt) {
    RectTransform& target = Target({0, 0}, {300, 100}, 90.0f);
    mask->ShowMask(shade, 0.0f, &target);
    const Vector2 centre = ScreenCentreOf(target);
    // Turned a quarter, the wide element stands tall.
    EXPECT_TRUE(PassesAt(centre + Vector2(0, 140)));
    EXPECT_FALSE(PassesAt(centre + Vector2(140, 0)));
    EXPECT_TRUE(PassesAt(centre + Vector2(40, 0)));
    EXPECT_FALSE(PassesAt(centre + Vector2(60, 0)));
}

TEST_F(MaskImageTest, AFollowedElementKeepsItsHoleWhenItMovesButAShownOneDoesNot) {
    for (bool follow : {true, false}) {
        RectTransform& target = Target({-200, 0}, {200, 200});
        if (follow) {
            mask->SetFollowMask(shade, 1.0f, &target);
        } else {
            mask->ShowMask(shade, 1.0f, &target);
        }
        // The old hole spans x from -300 to -100 around the canvas centre, so the new centre at x
        // 300 passes only if the hole has moved along.
        target.anchoredPosition = {300, 400};
        harness.Step();
        EXPECT_EQ(PassesAt(ScreenCentreOf(target)), follow) << follow;
        Destroy(target.gameObject());
        // In the first round the mask is still following this element, so the step also runs after
        // its target has been destroyed. The second round then shows that ShowMask ends the
        // following.
        harness.Step();
    }
}

TEST_F(MaskImageTest, AHoleOverA3DObjectSitsWhereTheCameraSeesIt) {
    GameObject& eye = scene.CreateGameObject("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    eye.transform().SetPosition({0, 0, -10});
    GameObject& tooth = scene.CreateGameObject("Tooth");
    tooth.transform().SetPosition({1.5f, -2.0f, 0});
    harness.Step();
    const Vector3 seen = camera.WorldToScreenPoint(tooth.transform().position());
    const Vector2 s(seen.x, seen.y);
    // Keeps the projected point well off (540, 960), so a hole left mid-screen cannot satisfy the
    // checks below.
    ASSERT_GT(Vector2::Distance(s, Vector2(540, 960)), 100.0f);

    struct Case {
        float angle;
        // A 200 by 100 hole reaches 100 across and 50 up from its centre, so (90, 40) is inside
        // and (0, 60) outside. At 90 degrees the two axes swap. Testing both signs proves the hole
        // is centred on the point.
        Vector2 inside, outside;
    } cases[] = {{0.0f, {90, 40}, {0, 60}}, {90.0f, {40, 90}, {60, 0}}};
    for (const Case& c : cases) {
        mask->ShowMaskToWorldTarget(shade, 1.0f, &tooth.transform(), {200, 100}, c.angle);
        EXPECT_TRUE(PassesAt(s)) << c.angle;
        EXPECT_TRUE(PassesAt(s + c.inside)) << c.angle;
        EXPECT_TRUE(PassesAt(s - c.inside)) << c.angle;
        EXPECT_FALSE(PassesAt(s + c.outside)) << c.angle;
        EXPECT_FALSE(PassesAt(s - c.outside)) << c.angle;
    }
}

TEST_F(MaskImageTest, TheTouchRuleHonoursTheBorderTheSwitchAndTheClearedState) {
    RectTransform& target = Target({0, 0}, {200, 100});
    mask->ShowMask(shade, 1.0f, &target);
    std::array<Vector3, 4> corners;
    target.GetWorldCorners(corners);
    // The border itself belongs to the hole: exact corners pass.
    EXPECT_TRUE(PassesAt(corners[0]));
    EXPECT_TRUE(PassesAt(corners[2]));

    mask->useRaycastMask = false;
    EXPECT_FALSE(PassesAt(ScreenCentreOf(target)));
    // Switched back on so that the next failure to pass comes from ClearMask alone.
    mask->useRaycastMask = true;
    mask->ClearMask();
    EXPECT_FALSE(PassesAt(ScreenCentreOf(target)));
}

TEST_F(MaskImageTest, ThroughTheEventSystemAPressInTheHoleReachesTheElementBelow) {
    RectTransform& below = Target({0, -400}, {200, 200});
    below.gameObject().AddComponent<Image>();
    // Moves the element beneath the mask. As a later sibling it would lie on top and be hit first
    // even without a hole.
    below.gameObject().transform().SetAsFirstSibling();
    mask->ShowMask(shade, 1.0f, &below);
    const Vector2 centre = ScreenCentreOf(below);
    auto hits = EventSystem::RaycastAll(centre);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, &below.gameObject());
    // The element reaches only 100 above its centre, so 300 above meets the mask alone.
    hits = EventSystem::RaycastAll(centre + Vector2(0, 300));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, &mask->gameObject());
    // Cleared, it neither covers the game nor takes a touch.
    mask->ClearMask();
    EXPECT_TRUE(EventSystem::RaycastAll(centre + Vector2(0, 300)).empty());
}

// The first component sent is the softness limited to 0..1 and then halved: 3 becomes 1 and is
// sent as 0.5, while 0.4 is sent as 0.2. The second is 1 while a hole is shown and 0 once cleared.
TEST_F(MaskImageTest, SoftnessIsClampedHalvedAndSentOnlyWhenItChanges) {
    RectTransform& target = Target({0, 0}, {200, 100});
    struct Case {
        float atten, sent;
    } cases[] = {{3.0f, 0.5f}, {1.0f, 0.5f}, {-1.0f, 0.0f}, {0.4f, 0.2f}};
    for (const Case& c : cases) {
        // Clearing sets the second component back to 0, so each later case has to write the vector
        // again.
        mask->ClearMask();
        mask->ShowMask(shade, c.atten, &target);
        const Vector4 clip = mask->material()->GetVector("internalClipAtten");
        EXPECT_FLOAT_EQ(clip.x, c.sent) << c.atten;
        EXPECT_FLOAT_EQ(clip.y, 1.0f) << c.atten;
    }
    // The same hole again writes nothing: a marker left in the material stays.
    const Vector4 marker(9, 9, 9, 9);
    mask->material()->SetVector("internalClipAtten", marker);
    mask->ShowMask(shade, 0.4f, &target);
    EXPECT_FLOAT_EQ(mask->material()->GetVector("internalClipAtten").x, marker.x);

    mask->ClearMask();
    const Vector4 cleared = mask->material()->GetVector("internalClipAtten");
    // The material held the marker 9 just before, so 0.2 comes from the softness the mask
    // remembers, not from reading the material back.
    EXPECT_FLOAT_EQ(cleared.x, 0.2f);
    EXPECT_FLOAT_EQ(cleared.y, 0.0f);
    mask->material()->SetVector("internalClipAtten", marker);
    // Clearing twice writes once: the marker survives the second call.
    mask->ClearMask();
    EXPECT_FLOAT_EQ(mask->material()->GetVector("internalClipAtten").y, marker.y);
}

TEST_F(MaskImageTest, ASpriteHoleSendsItsTextureAndWhereTheSpriteSitsInIt) {
    Texture2D texture(256, 128);
    Sprite sprite("Star", &texture, Rect{64, 32, 128, 64});
    RectTransform& target = Target({0, 0}, {200, 100});
    Image& image = target.gameObject().AddComponent<Image>();
    image.SetSprite(&sprite);
    mask->ShowMask(shade, 1.0f, &image);
    EXPECT_EQ(mask->material()->GetTexture("_MaskTex"), &texture);
    // The vector carries size in x and y, then position in z and w, as fractions of the texture:
    // 128/256, 64/128, 64/256 and 32/128 give 0.5, 0.5, 0.25, 0.25.
    const Vector4 offset = mask->material()->GetVector("_Offset");
    EXPECT_FLOAT_EQ(offset.x, sprite.rect.width / texture.width());
    EXPECT_FLOAT_EQ(offset.y, sprite.rect.height / texture.height());
    EXPECT_FLOAT_EQ(offset.z, sprite.rect.x / texture.width());
    EXPECT_FLOAT_EQ(offset.w, sprite.rect.y / texture.height());
    // A plain rectangle hole must drop the sprite's texture, or the earlier shape would linger.
    mask->ShowMask(shade, 1.0f, &target);
    EXPECT_EQ(mask->material()->GetTexture("_MaskTex"), nullptr);
}

}  // namespace
