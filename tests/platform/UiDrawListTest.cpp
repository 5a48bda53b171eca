/*
 * Lays out small canvases, turns them into triangles with UiDrawListBuilder and checks the
 * positions, UVs, colours and batches that come out. At the fixture's 1080 × 1920 screen one
 * canvas unit is one pixel and the canvas's centre is (540, 960), from which the expected
 * coordinates are counted, y going up. UiObject hangs a graphic on the canvas and Build refills
 * the one shared list, so a reference from an earlier Build shows the newest contents. CoveredArea
 * and Bounds reduce that list to figures that don't depend on where a shape is cut into triangles.
 * The text tests add a font check to the same fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "platform/core/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiDrawListBuilder.h"
#include "support/GameHarness.h"

namespace {

float TriangleArea(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    const Vector2 u = b.position - a.position;
    const Vector2 v = c.position - a.position;
    // Half the cross product of two edges; abs drops the winding, so triangles turning either way
    // count as positive area.
    return std::abs(u.x * v.y - u.y * v.x) * 0.5f;
}

// Overlapping triangles are counted twice, so pieces that lie over each other show up as too much
// area.
float CoveredArea(const UiDrawList& list) {
    float area = 0;
    const auto& v = list.vertices();
    // Each three vertices make a triangle. Testing i + 2 rather than size() - 2 keeps the unsigned
    // arithmetic from wrapping on an empty list.
    for (size_t i = 0; i + 2 < v.size(); i += 3) area += TriangleArea(v[i], v[i + 1], v[i + 2]);
    return area;
}

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

Rect Bounds(const UiDrawList& list) {
    // The limits start inside out so that the first vertex sets all four. An empty list therefore
    // gives a rect of negative size, and callers need something drawn first.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const UiVertex& v : list.vertices()) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void ExpectNear(const Rect& actual, const Rect& expected) {
    ExpectNear(actual.position(), expected.position());
    ExpectNear(actual.size(), expected.size());
}

class UiDrawListTest : public ::testing::Test {
protected:
    // The screen size is global, so it is set for each test and put back afterwards, since a test
    // such as FontSizeFollowsTheCanvasScale leaves it changed.
    UiDrawListTest() { Screen::SetSize(1080, 1920); }
    ~UiDrawListTest() override { Screen::SetSize(1080, 1920); }

    // The anchors and pivot keep their defaults, which put position {0, 0} at the middle of the
    // canvas. Without a parent the object hangs directly from the canvas; later calls draw over
    // earlier ones.
    template <class T>
    T& UiObject(const char* name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        GameObject& object =
            scene.CreateGameObject(name, parent != nullptr ? parent : &canvasObject.transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return object.AddComponent<T>();
    }

    // Returns the member itself, so values wanted from an earlier build must be copied out before
    // the next one, as FontSizeFollowsTheCanvasScale does with the height.
    const UiDrawList& Build() {
        builder.Build(list);
        return list;
    }

    // The order of these members matters: each is initialised from the one before it, from the
    // harness to its scene, the canvas object and the canvas.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    UiDrawListBuilder builder;
    UiDrawList list;
};

TEST_F(UiDrawListTest, ImageIsOneQuadOnItsRotatedScaledCornersWithItsColour) {
    Image& image = UiObject<Image>("image", {100, -200}, {300, 100});
    image.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    image.transform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
    image.transform().SetLocalScale({2, 2, 1});

    const UiDrawList& drawn = Build();
    ASSERT_EQ(drawn.batches().size(), 1u);
    EXPECT_EQ(drawn.batches()[0].texture, nullptr);
    ASSERT_EQ(drawn.vertices().size(), 6u);
    // Two triangles make six vertices: the first three are corners 0, 1 and 2, and the last is
    // corner 3, the only one the first triangle lacks.
    std::array<Vector3, 4> corners;
    image.rectTransform()->GetWorldCorners(corners);
    const auto& v = drawn.vertices();
    ExpectNear(v[0].position, corners[0]);
    ExpectNear(v[1].position, corners[1]);
    ExpectNear(v[2].position, corners[2]);
    ExpectNear(v[5].position, corners[3]);
    EXPECT_EQ(v[0].color, Color(0.2f, 0.4f, 0.6f, 0.5f));
    // A scale of 2 on both axes makes 300 × 100 into 600 × 200, and the rotation leaves the area
    // alone.
    EXPECT_NEAR(CoveredArea(drawn), 600.0f * 200.0f, 1.0f);
}

TEST_F(UiDrawListTest, SpriteGivesItsTextureAndUvRectAndPreserveAspectFitsIt) {
    Texture2D texture(64, 32, "atlas");
    Sprite sprite("cell", &texture, Rect(16, 0, 16, 32));
    Image& image = UiObject<Image>("image", {0, 0}, {200, 200});
    image.SetSprite(&sprite);

    const UiDrawList& drawn = Build();
    ASSERT_EQ(drawn.batches().size(), 1u);
    EXPECT_EQ(drawn.batches()[0].texture, &texture);
    // The cell's pixels 16 to 32 of a 64 wide texture give u from 0.25 to 0.5; it takes the full
    // height, so v runs from 0 to 1.
    ExpectNear(drawn.vertices()[0].uv, {0.25f, 0.0f});
    ExpectNear(drawn.vertices()[2].uv, {0.5f, 1.0f});

    image.SetPreserveAspect(true);  // a 1:2 sprite in a square: half as wide, centred
    Build();
    // 16 × 32 fitted into 200 × 200 becomes 100 × 200, hence 50 to each side of the centre and 100
    // above and below.
    ExpectNear(list.vertices()[0].position, {540 - 50, 960 - 100});
    ExpectNear(list.vertices()[2].position, {540 + 50, 960 + 100});
}

TEST_F(UiDrawListTest, HiddenGraphicsDrawNothing) {
    GameObject& panel = scene.CreateGameObject("panel", &canvasObject.transform());
    panel.AddComponent<RectTransform>();
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    UiObject<Image>("inGroup", {0, 0}, {10, 10}, &panel.transform());
    Image& clear = UiObject<Image>("clear", {0, 0}, {10, 10});
    clear.SetColor({1, 1, 1, 0});
    Image& disabled = UiObject<Image>("disabled", {0, 0}, {10, 10});
    disabled.SetEnabled(false);
    group.alpha = 0.0f;
    // Each image is hidden by a different cause: its group's alpha, its own colour's alpha, or
    // being disabled.
    EXPECT_TRUE(Build().empty());

    group.alpha = 0.5f;
    // Only the image in the group comes back, as one quad, with the group's alpha carried in its
    // vertex colours.
    ASSERT_EQ(Build().triangleCount(), 2u);
    EXPECT_FLOAT_EQ(list.vertices()[0].color.a, 0.5f);
}

TEST_F(UiDrawListTest, RadialFillCoversItsShareOfTheRectFromTheOrigin) {
    struct Case {
        float amount;
        size_t triangles;
    };
    Image& image = UiObject<Image>("timer", {0, 0}, {200, 100});
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillOrigin(static_cast<int>(Image::Origin360::Bottom));
    // The counts fit a fan around the centre that is split at each corner it passes. From the
    // middle of the bottom edge a quarter turn passes one corner and needs 2 triangles, a half
    // passes two and needs 3, and three quarters pass three and need 4. An empty fill draws
    // nothing and a full one is the plain quad of 2.
    for (const Case& c : {Case{0.0f, 0}, Case{0.25f, 2}, Case{0.5f, 3}, Case{0.75f, 4}, Case{1.0f, 2}}) {
        SCOPED_TRACE(c.amount);
        image.SetFillAmount(c.amount);
        const UiDrawList& drawn = Build();
        EXPECT_EQ(drawn.triangleCount(), c.triangles);
        EXPECT_NEAR(CoveredArea(drawn), 200.0f * 100.0f * c.amount, 1.0f);
    }
}

TEST_F(UiDrawListTest, RadialFillTurnsClockwiseOrNotFromItsOrigin) {
    Image& image = UiObject<Image>("timer", {0, 0}, {100, 100});
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillAmount(0.25f);
    auto bounds = [&] { return Bounds(Build()); };
    // From the bottom, clockwise on screen goes left; from the top, anticlockwise goes left too.
    image.SetFillOrigin(static_cast<int>(Image::Origin360::Bottom));
    // The square spans 490 to 590 across and 910 to 1010 up, so a quarter fill is one 50 × 50
    // quadrant, here the lower left.
    ExpectNear(bounds(), Rect(490, 910, 50, 50));
    image.SetFillClockwise(false);
    ExpectNear(bounds(), Rect(540, 910, 50, 50));
    // The fill still turns anticlockwise from here on: from the top it covers the upper left
    // quadrant, from the right the upper right.
    image.SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    ExpectNear(bounds(), Rect(490, 960, 50, 50));
    image.SetFillOrigin(static_cast<int>(Image::Origin360::Right));
    ExpectNear(bounds(), Rect(540, 960, 50, 50));
}

TEST_F(UiDrawListTest, HorizontalAndVerticalFillsClipTheQuadAndItsUv) {
    struct Case {
        Image::FillMethod method;
        int origin;
        Vector2 min, max, uvMin, uvMax;
    };
    Image& image = UiObject<Image>("bar", {0, 0}, {200, 100});  // x 440..640, y 910..1010
    image.SetType(Image::Type::Filled);
    image.SetFillAmount(0.3f);
    // Origin 0 fills from the left or the bottom, origin 1 from the right or the top. At 0.3 the
    // bar keeps 60 of its 200 units across, so 440 to 500 or 580 to 640, or 30 of its 100 up. The
    // UVs are cut by the same share, so the picture is cropped and not squeezed.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, {440, 910}, {500, 1010}, {0, 0}, {0.3f, 1}},
        {Image::FillMethod::Horizontal, 1, {580, 910}, {640, 1010}, {0.7f, 0}, {1, 1}},
        {Image::FillMethod::Vertical, 0, {440, 910}, {640, 940}, {0, 0}, {1, 0.3f}},
        {Image::FillMethod::Vertical, 1, {440, 980}, {640, 1010}, {0, 0.7f}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        const UiDrawList& drawn = Build();
        ASSERT_EQ(drawn.triangleCount(), 2u);
        ExpectNear(drawn.vertices()[0].position, c.min);
        ExpectNear(drawn.vertices()[2].position, c.max);
        ExpectNear(drawn.vertices()[0].uv, c.uvMin);
        ExpectNear(drawn.vertices()[2].uv, c.uvMax);
    }
}

TEST_F(UiDrawListTest, PressedAndDisabledButtonsTintTheirImage) {
    Image& image = UiObject<Image>("button", {0, 0}, {200, 200});
    image.SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    Button& button = image.gameObject().AddComponent<Button>();
    EXPECT_EQ(Build().vertices()[0].color, Color(1.0f, 0.5f, 0.25f, 1.0f));

    harness.input().Press({540, 960});
    // The press reaches the button only when a frame is run.
    harness.Step();
    ASSERT_EQ(button.currentSelectionState(), Selectable::SelectionState::Pressed);
    // The pressed tint multiplies the image's own colour by 0.8 and leaves alpha: 0.5 becomes 0.4
    // and 0.25 becomes 0.2.
    EXPECT_EQ(Build().vertices()[0].color, Color(0.8f, 0.4f, 0.2f, 1.0f));
    harness.input().Release();
    harness.Step();

    button.interactable = false;
    // No frame is stepped after the button is disabled, so the build itself must pick up the new
    // state. This tint takes colour to 0.6 of its value and alpha to 0.8.
    EXPECT_EQ(Build().vertices()[0].color, Color(0.6f, 0.3f, 0.15f, 0.8f));
}

TEST_F(UiDrawListTest, BatchesFollowDrawOrderAndMergeRunsOfOneTexture) {
    Texture2D texture(4, 4, "t");
    Sprite sprite("s", &texture, Rect(0, 0, 4, 4));
    UiObject<Image>("a", {0, 0}, {10, 10});
    UiObject<Image>("b", {0, 0}, {10, 10});
    UiObject<Image>("c", {0, 0}, {10, 10}).SetSprite(&sprite);
    UiObject<Image>("d", {0, 0}, {10, 10});

    const UiDrawList& drawn = Build();
    // Images a and b share a batch of 2 × 6 vertices, and c adds 6 more, so d starts at 18.
    // Although d has the same null texture as the first batch, joining it would draw d beneath c.
    ASSERT_EQ(drawn.batches().size(), 3u);
    EXPECT_EQ(drawn.batches()[0].texture, nullptr);
    EXPECT_EQ(drawn.batches()[0].vertexCount, 12u);
    EXPECT_EQ(drawn.batches()[1].texture, &texture);
    EXPECT_EQ(drawn.batches()[1].firstVertex, 12u);
    EXPECT_EQ(drawn.batches()[2].texture, nullptr);
    EXPECT_EQ(drawn.batches()[2].firstVertex, 18u);
}

class UiDrawTextTest : public UiDrawListTest {
protected:
    // A skip raised in SetUp keeps the test body from running, so machines without the font report
    // a skip and not a failure.
    void SetUp() override {
        if (!std::filesystem::exists(FontLibrary::defaultFontPath)) {
            GTEST_SKIP() << "no font at " << FontLibrary::defaultFontPath;
        }
    }

    // Hides the free function of the same name, which is why the call needs the leading colons. It
    // reads the list as the last Build left it.
    Rect Bounds() const { return ::Bounds(list); }
};

TEST_F(UiDrawTextTest, LabelIsItsTextureSizedQuadPlacedByAlignmentAndTintedByItsColour) {
    Text& label = UiObject<Text>("label", {0, 0}, {600, 200});  // x 240..840, y 860..1060
    label.SetText("关卡 1");
    label.SetFontSize(40);
    label.SetColor(Color::red);
    label.SetAlignment(TextAnchor::LowerRight);
    const UiDrawList& drawn = Build();
    ASSERT_EQ(drawn.batches().size(), 1u);
    const Texture2D* texture = drawn.batches()[0].texture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(drawn.vertices()[0].color, Color::red);
    // The quad takes the size of the rendered text's texture, not of the label's 600 × 200 rect;
    // alignment only decides which edges of that rect it touches.
    const Rect quad = Bounds();
    EXPECT_NEAR(quad.width, texture->width(), 0.01f);
    EXPECT_NEAR(quad.height, texture->height(), 0.01f);
    EXPECT_NEAR(quad.xMax(), 840, 1.0f);
    EXPECT_NEAR(quad.y, 860, 1.0f);

    label.SetAlignment(TextAnchor::UpperLeft);
    Build();
    EXPECT_NEAR(Bounds().x, 240, 1.0f);
    EXPECT_NEAR(Bounds().yMax(), 1060, 1.0f);
}

TEST_F(UiDrawTextTest, FontSizeFollowsTheCanvasScale) {
    Text& label = UiObject<Text>("label", {0, 0}, {600, 200});
    label.SetText("关卡 1");
    label.SetFontSize(40);
    Build();
    const float fullHeight = Bounds().height;
    // Half the reference size on both sides halves the canvas scale, so the same font size must
    // come out about half as tall in pixels.
    Screen::SetSize(540, 960);
    Build();
    EXPECT_NEAR(Bounds().height, fullHeight * 0.5f, 2.0f);
}

TEST_F(UiDrawTextTest, BestFitShrinksTheTextIntoItsRect) {
    Text& label = UiObject<Text>("label", {0, 0}, {300, 100});
    label.SetText("A label far too long to fit in this box at its largest size");
    label.SetBestFit(true);
    // Best fit chooses a size between these two limits, so the result is held to the rect below
    // with half a pixel of slack.
    label.SetResizeTextSizes(10, 80);
    Build();
    const Rect quad = Bounds();
    EXPECT_LE(quad.width, 300.5f);
    EXPECT_LE(quad.height, 100.5f);
    EXPECT_GT(quad.height, 40.0f);  // wrapped over more than one line rather than shrunk to the minimum
}

}  // namespace
