/*
 * Checks how anchors, pivot, position and size become a rectangle on the screen, and how canvas
 * scale, rotation and point tests act on it. Add hangs a rect described by a Placement below a
 * parent, and ExpectRect compares the outcome in screen pixels, counted from the bottom left with
 * y going up. Tests change the screen, a parent or the transform after adding a rect and read it
 * again without stepping a frame, so the layout must follow at once. The screen size is global,
 * and the fixture restores it after each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "support/GameHarness.h"

namespace {

// sizeDelta is added to the span between the anchors. With both anchors on one point it is the
// size itself; with stretched anchors it is the difference from the parent's size, so -100 means
// 100 narrower. anchoredPosition then shifts the pivot from its place between the anchors.
struct Placement {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.width, expected.width, 1e-2f);
    EXPECT_NEAR(actual.height, expected.height, 1e-2f);
}

class UiLayoutTest : public ::testing::Test {
protected:
    ~UiLayoutTest() override { Screen::SetSize(1080, 1920); }

    RectTransform& Add(const char* name, Transform& parent, const Placement& p) {
        GameObject& object = scene.CreateGameObject(name, &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = p.anchorMin;
        rect.anchorMax = p.anchorMax;
        rect.pivot = p.pivot;
        rect.anchoredPosition = p.anchoredPosition;
        rect.sizeDelta = p.sizeDelta;
        return rect;
    }

    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
};

struct LayoutCase {
    const char* name;
    Placement placement;
    Rect expectedAt1080x1920;
};

// For example, the right column is anchored at x 1080 with its pivot on its right edge: shifted by
// -5 that edge is at 1075, and 80 of width puts the left at 995. Its height is 1920 - 40 = 1880,
// and the pivot halfway up shares the loss, so it starts at y 20.
const LayoutCase layoutCases[] = {
    {"centred point", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, {440, 910, 200, 100}},
    {"bottom left", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20, 100, 50}},
    {"top right", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {970, 1850, 100, 50}},
    {"pivot at top left of a centred point",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {200, 100}},
     {540, 860, 200, 100}},
    {"full stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0, 1080, 1920}},
    {"stretch with insets", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}}, {50, 100, 980, 1720}},
    {"bottom bar stretched across", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 150}}, {0, 30, 1080, 150}},
    {"right column stretched up", {{1, 0}, {1, 1}, {1, 0.5f}, {-5, 0}, {80, -40}}, {995, 20, 80, 1880}},
};

TEST_F(UiLayoutTest, AnchoredRectsLandOnTheScreenAtTheReferenceSizeAndAtHalfSize) {
    for (const LayoutCase& c : layoutCases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = Add(c.name, canvasObject.transform(), c.placement);
        Screen::SetSize(1080, 1920);
        ExpectRect(rect.screenRect(), c.expectedAt1080x1920);
        // The rect already exists when the screen shrinks, so its place must follow the new scale
        // of 0.5. The next round sets the full size again before measuring.
        Screen::SetSize(540, 960);
        const Rect& e = c.expectedAt1080x1920;
        ExpectRect(rect.screenRect(), {e.x / 2, e.y / 2, e.width / 2, e.height / 2});
    }
}

TEST_F(UiLayoutTest, ChildIsPlacedInsideItsParentsRect) {
    RectTransform& panel = Add("panel", canvasObject.transform(),
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
    RectTransform& corner = Add("corner", panel.transform(), {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 100}});
    RectTransform& fill = Add("fill", panel.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
    // The panel covers 340 to 740 across and 760 to 1160 up. The corner ends at its right edge, so
    // it starts at 740 - 100 = 640, and the fill is inset by 10 on each side.
    ExpectRect(corner.screenRect(), {640, 760, 100, 100});
    ExpectRect(fill.screenRect(), {350, 770, 380, 380});
    panel.anchoredPosition = {100, 0};
    ExpectRect(corner.screenRect(), {740, 760, 100, 100});
}

TEST_F(UiLayoutTest, TransformScaleAndRotationTurnAroundThePivot) {
    RectTransform& rect =
        Add("r", canvasObject.transform(), {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
    rect.transform().SetLocalScale({2, 2, 1});
    // The pivot is the bottom left corner, so (100, 100) stays put while the size doubles.
    ExpectRect(rect.screenRect(), {100, 100, 400, 200});
    rect.transform().SetLocalScale({1, 1, 1});
    rect.transform().SetLocalEulerAngles({0, 0, 90});
    // Counter-clockwise about the bottom-left pivot: the rect now extends up and to the left.
    ExpectRect(rect.screenRect(), {0, 100, 100, 200});
    std::array<Vector3, 4> corners;
    // Seen from the pivot, the top right corner (200, 100) turns by 90 degrees to (-100, 200);
    // adding the pivot's (100, 100) gives (0, 300).
    rect.GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, 0, 1e-3f);  // the top right corner
    EXPECT_NEAR(corners[2].y, 300, 1e-3f);
}

TEST_F(UiLayoutTest, ScaleFactorBlendsWidthAndHeightInLogSpace) {
    // The expected factor is (width / 1080)^(1 - match) × (height / 1920)^match. A height of 2340
    // has a ratio of 1.21875, which counts fully at match 1, not at all at match 0, and as its
    // square root at 0.5. For 2160 × 1920 a plain average would give 1.5, where blending
    // logarithms gives √2.
    struct Case {
        int width, height;
        float match, expected;
    } cases[] = {
        {1080, 1920, 0.5f, 1.0f},
        {540, 960, 0.5f, 0.5f},
        {1080, 2340, 0.0f, 1.0f},
        {1080, 2340, 1.0f, 1.21875f},
        {1080, 2340, 0.5f, std::sqrt(1.21875f)},
        {2160, 1920, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                     std::to_string(c.match));
        Screen::SetSize(c.width, c.height);
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-4f);
        EXPECT_TRUE(canvas.ScreenToCanvasPoint(canvas.CanvasToScreenPoint({30, 40})) == Vector2(30, 40));
    }
}

TEST_F(UiLayoutTest, BadCanvasSettingsAreRefusedWithAnError) {
    // One bad side refuses the whole value, and the resolution in force before the call stays.
    canvas.SetReferenceResolution({0, 1920});
    EXPECT_TRUE(harness.log().Contains("Canvas: reference resolution must be positive, got (0.00, 1920.00)"));
    EXPECT_TRUE(canvas.referenceResolution() == Vector2(1080, 1920));
}

TEST_F(UiLayoutTest, ContainsScreenPointFollowsTheRotatedShapeNotItsBounds) {
    RectTransform& bar =
        Add("bar", canvasObject.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20}});
    bar.transform().SetLocalEulerAngles({0, 0, 45});
    // Both points are 50 across and 50 up or down from the centre, about 70.7 away. The first lies
    // along the bar, within its half length of 100; the second lies across it, far beyond its half
    // thickness of 10 though still inside the bounding box.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(bar, {590, 1010}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(bar, {590, 910}));
    // A zero scale flattens the bar to nothing, so not even its centre counts as inside.
    bar.transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(bar, {540, 960}));
}

TEST_F(UiLayoutTest, ScreenPointToLocalPointUndoesTheCanvasScale) {
    Screen::SetSize(540, 960);
    RectTransform& rect =
        Add("r", canvasObject.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    Vector2 local;
    // The centre is at (270, 480) and the scale is 0.5, so 10 and 5 pixels away from it are 20 and
    // 10 units in the rect.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {280, 485}, local));
    EXPECT_TRUE(local == Vector2(20, 10));
    // Seen edge-on, a rect has no point under the screen.
    rect.transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {270, 480}, local));
}

TEST_F(UiLayoutTest, SizeAndOffsetsEditKeepTheAnchors) {
    RectTransform& rect = Add("r", canvasObject.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The offsets measure the lower left corner from anchorMin and the upper right from anchorMax:
    // x runs from 10 to 1050 and y from 20 to 1880.
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    ExpectRect(rect.screenRect(), {10, 20, 1040, 1860});
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_NEAR(rect.rect().width, 500, 1e-3f);
    // The anchors still span 1080, so a width of 500 is stored as 500 - 1080.
    EXPECT_NEAR(rect.sizeDelta.x, -580, 1e-3f);
    EXPECT_TRUE(rect.anchorMin == Vector2(0, 0));
    EXPECT_TRUE(rect.anchorMax == Vector2(1, 1));
}

}  // namespace
