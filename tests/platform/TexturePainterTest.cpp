/*
 * Checks that a texture given a painter function in place of pixels stays unpainted until
 * something needs the picture, then keeps the result. RedBlue counts its runs through a caller's
 * int, which tells a stored picture from one painted again, and Logged searches the captured log
 * for the message a painter of the wrong size leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include <cstdint>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Texture2D.h"

namespace {

bool Logged(const LogCapture& log, std::string_view part) {
    return std::any_of(log.lines().begin(), log.lines().end(),
                       [part](const LogLine& line) { return line.text.find(part) != std::string::npos; });
}

// A 2×1 picture, left red and right blue, counting how often it was painted.
Texture2D::Painter RedBlue(int* paints) {
    // The lambda holds the caller's pointer, so the int must outlive every read that could still
    // run the painter.
    return [paints] {
        ++*paints;
        return std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255};
    };
}

TEST(TexturePainterTest, APaintedTextureIsPaintedOnceOnItsFirstRead) {
    Texture2D texture(2, 1, "Lazy");
    int paints = 0;
    texture.SetPainter(RedBlue(&paints));
    EXPECT_EQ(paints, 0);
    EXPECT_FALSE(texture.painted());
    EXPECT_EQ(texture.GetPixel(1, 0), Color::blue);
    // 2 × 1 pixels at 4 bytes each.
    EXPECT_EQ(texture.pixels().size(), 8u);
    EXPECT_EQ(texture.GetPixel(0, 0), Color::red);
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(texture.painted());
}

TEST(TexturePainterTest, WritesGoOverThePaintedPictureAndNewPixelsReplaceThePainter) {
    Texture2D texture(2, 1, "Lazy");
    int paints = 0;
    texture.SetPainter(RedBlue(&paints));
    texture.SetPixel(0, 0, Color::green);
    EXPECT_EQ(texture.GetPixel(0, 0), Color::green);
    EXPECT_EQ(texture.GetPixel(1, 0), Color::blue);  // painted first, then written over

    Texture2D replaced(2, 1, "Replaced");
    replaced.SetPainter(RedBlue(&paints));
    const unsigned before = replaced.version();
    // Set before anything read the texture, so the painter is dropped without having run.
    replaced.SetPixels(std::vector<uint8_t>(8, 255));
    EXPECT_GT(replaced.version(), before);
    EXPECT_EQ(replaced.GetPixel(0, 0), Color::white);
    EXPECT_EQ(paints, 1);  // only the first texture's painter ran
}

TEST(TexturePainterTest, APainterGivingTheWrongSizeIsLoggedAndLeavesAClearPicture) {
    LogCapture log;
    Texture2D texture(2, 2, "Short");
    texture.SetPainter([] { return std::vector<uint8_t>(3, 255); });
    // The full 2 × 2 × 4 bytes, although the painter returned only 3.
    EXPECT_EQ(texture.pixels().size(), 16u);
    EXPECT_EQ(texture.GetPixel(1, 1), Color::clear);
    EXPECT_TRUE(Logged(log, "Texture 'Short' was painted with 3 bytes"));
}

}  // namespace
