/*
 * Checks how a 9:16 picture is placed in a window of another shape and how window points are
 * turned into picture pixels. Fit gives the centred rectangle, ToGame maps a point or returns
 * nothing when it lies on a bar, and ToGameClamped moves such a point to the nearest picture edge.
 */
#include <gtest/gtest.h>

#include "platform/window/WindowGeometry.h"

namespace {

struct FitCase {
    int drawableWidth, drawableHeight;
    PixelRect expected;
};

class WindowGeometryFit : public testing::TestWithParam<FitCase> {};

TEST_P(WindowGeometryFit, CentresTheLargestNineBySixteenRectangle) {
    const FitCase& c = GetParam();
    EXPECT_EQ(WindowGeometry::Fit(c.drawableWidth, c.drawableHeight), c.expected);
}

// At 1280 x 800 the width is 800 * 9 / 16 = 450, leaving (1280 - 450) / 2 = 415 on the left. At
// 1000 x 1000 the width 562.5 becomes 563 and the left bar 218.5 becomes 218. An empty drawable
// gives an empty rectangle.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowGeometryFit,
    testing::Values(FitCase{540, 960, {0, 0, 540, 960}}, FitCase{1080, 1920, {0, 0, 1080, 1920}},
                    FitCase{1280, 800, {415, 0, 450, 800}},    // bars left and right
                    FitCase{540, 1200, {0, 120, 540, 960}},    // bars above and below
                    FitCase{1000, 1000, {218, 0, 563, 1000}},  // rounded to a whole pixel
                    FitCase{0, 960, {0, 0, 0, 0}}));

// The name also becomes the test's name, so it must be unique and use only letters, digits and
// underscores. When inside is false, game is not read.
struct MapCase {
    const char* name;
    WindowGeometry geometry;
    Vector2 windowPoint;  // top-left origin, points
    bool inside;
    Vector2 game;  // bottom-left of the viewport, pixels
};

class WindowGeometryMap : public testing::TestWithParam<MapCase> {};

TEST_P(WindowGeometryMap, MapsWindowPointsToGamePixelsFromTheBottomLeft) {
    const MapCase& c = GetParam();
    const std::optional<Vector2> game = c.geometry.ToGame(c.windowPoint);
    // Must be an ASSERT: going on with an empty optional would dereference it below.
    ASSERT_EQ(game.has_value(), c.inside);
    if (!c.inside) return;
    EXPECT_FLOAT_EQ(game->x, c.game.x);
    EXPECT_FLOAT_EQ(game->y, c.game.y);
}

// Window size in points, then drawable size in pixels; the two differ only for highDpi.
const WindowGeometry portrait{540, 960, 540, 960};
const WindowGeometry highDpi{540, 960, 1080, 1920};
const WindowGeometry wide{1280, 800, 1280, 800};
const WindowGeometry tall{540, 1200, 540, 1200};

// HighDpiDoubles: (10, 20) scales to (20, 40), and y flips to 1920 - 40 = 1880. TallInside: 600
// less the 120 pixel bar is 480 from the top, so 960 - 480 = 480 from the bottom.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowGeometryMap,
    testing::Values(MapCase{"TopLeftCorner", portrait, {0.5f, 0.5f}, true, {0.5f, 959.5f}},
                    MapCase{"BottomRightCorner", portrait, {539.5f, 959.5f}, true, {539.5f, 0.5f}},
                    MapCase{"Centre", portrait, {270, 480}, true, {270, 480}},
                    MapCase{"PastTheBottomEdge", portrait, {10, 960.5f}, false, {}},
                    MapCase{"HighDpiDoubles", highDpi, {10, 20}, true, {20, 1880}},
                    MapCase{"HighDpiCentre", highDpi, {270, 480}, true, {540, 960}},
                    MapCase{"WideInsideLeftEdge", wide, {415.5f, 799.5f}, true, {0.5f, 0.5f}},
                    MapCase{"WideInside", wide, {425, 100}, true, {10, 700}},
                    MapCase{"WideInsideRightEdge", wide, {864.5f, 0.5f}, true, {449.5f, 799.5f}},
                    MapCase{"WideLeftBar", wide, {100, 400}, false, {}},
                    MapCase{"WideJustLeftOfPicture", wide, {414.5f, 400}, false, {}},
                    MapCase{"WideRightBar", wide, {865.5f, 400}, false, {}},
                    MapCase{"TallTopBar", tall, {270, 50}, false, {}},
                    MapCase{"TallBottomBar", tall, {270, 1150}, false, {}},
                    MapCase{"TallInside", tall, {10, 600}, true, {10, 480}}),
    [](const testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

TEST(WindowGeometry, ClampingPullsAPointOnABarOntoThePictureEdge) {
    const Vector2 left = wide.ToGameClamped({100, 400});
    EXPECT_FLOAT_EQ(left.x, 0);
    EXPECT_FLOAT_EQ(left.y, 400);
    // x is 1200 - 415 = 785 and is pulled back to 449, the last of 450 columns, not to 450; y
    // would be -100 and becomes 0.
    const Vector2 belowRight = wide.ToGameClamped({1200, 900});
    EXPECT_FLOAT_EQ(belowRight.x, 449);
    EXPECT_FLOAT_EQ(belowRight.y, 0);
}

}  // namespace
