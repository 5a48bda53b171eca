/*
 * Renders labels with real fonts and judges them by their pixels, sizes and cache behaviour. A
 * rendered text has two layers, glyphs without colour and emoji with their own, and Count tells
 * them apart by looking for pixels that are not grey. The renderer hands out references to cached
 * results, so the tests compare addresses to see reuse and texture versions to see redrawing.
 * Tests that need font files are skipped where these are absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/text/EmojiSprites.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRasterizer.h"

namespace {

struct PixelCounts {
    int visible = 0;
    int coloured = 0;  // visible and not grey
};

// Pixels are four bytes each with alpha last. Fully transparent ones are skipped whatever their
// colour, and one whose first three bytes are equal counts as grey, so white text has no coloured
// pixels.
PixelCounts Count(const Texture2D& texture) {
    PixelCounts counts;
    const auto& px = texture.pixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        if (px[i + 3] == 0) continue;
        ++counts.visible;
        if (px[i] != px[i + 1] || px[i + 1] != px[i + 2]) ++counts.coloured;
    }
    return counts;
}

class TextRasterizerTest : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running. The Latin font is checked only by the
    // test that needs it.
    void SetUp() override {
        for (const char* path : {FontLibrary::defaultFontPath, FontLibrary::defaultEmojiFontPath}) {
            if (!std::filesystem::exists(path)) GTEST_SKIP() << "no font at " << path;
        }
    }

    // The rasterizer is built from the font library, so the library must be declared first; it is
    // then also destroyed last.
    FontLibrary fonts;
    TextRasterizer text{fonts};
};

TEST_F(TextRasterizerTest, LabelRendersWhiteGlyphsWiderForLongerTextAndIsCached) {
    const TextRasterizer::RenderedText& level = text.Render("关卡 1", "", 40, 0);
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(level.glyphs.width(), level.width);
    EXPECT_EQ(level.emoji.width(), 0);
    const PixelCounts counts = Count(level.glyphs);
    EXPECT_GT(counts.visible, 50);
    EXPECT_EQ(counts.coloured, 0);

    const unsigned version = level.glyphs.version();
    // The same address with an unchanged version means the text was found again, not drawn again.
    EXPECT_EQ(&text.Render("关卡 1", "", 40, 0), &level);
    EXPECT_EQ(level.glyphs.version(), version);
    EXPECT_GT(text.Render("关卡 12345", "", 40, 0).width, level.width);
    EXPECT_GT(text.Render("关卡 1", "", 80, 0).height, level.height);
}

TEST_F(TextRasterizerTest, EmojiKeepTheirColoursOnTheirOwnLayer) {
    const TextRasterizer::RenderedText& mixed = text.Render("关卡 😀⭐", "", 40, 0);
    ASSERT_FALSE(mixed.empty());
    EXPECT_GT(Count(mixed.glyphs).visible, 50);
    EXPECT_EQ(Count(mixed.glyphs).coloured, 0);
    // The emoji layer has the size of the glyph layer, so the two can be laid over each other
    // without an offset.
    ASSERT_EQ(mixed.emoji.width(), mixed.width);
    ASSERT_EQ(mixed.emoji.height(), mixed.height);
    EXPECT_GT(Count(mixed.emoji).coloured, 200);
    EXPECT_GT(mixed.width, text.Render("关卡 ", "", 40, 0).width + 60);  // two emoji of about 40 px each
}

TEST_F(TextRasterizerTest, LatinComesFromTheFallbackFontNotAsBoxes) {
    if (!std::filesystem::exists(FontLibrary::defaultLatinFontPath)) {
        GTEST_SKIP() << "no font at " << FontLibrary::defaultLatinFontPath;
    }
    // The default font draws every missing character as the same em-wide box.
    EXPECT_LT(text.Render("iiii", "", 40, 0).width * 2, text.Render("WWWW", "", 40, 0).width);
}

TEST_F(TextRasterizerTest, WrapBreaksAtSpacesAndBetweenChineseCharacters) {
    for (const char* line : {"one two three four five six", "完成关卡获得奖励然后继续"}) {
        SCOPED_TRACE(line);
        const TextRasterizer::RenderedText& single = text.Render(line, "", 30, 0);
        // The last argument is the width to wrap at, and 0 keeps the text on one line. Twelve
        // Chinese characters of about 30 px need some 360 px, so a limit of 120 gives at least
        // three lines.
        const TextRasterizer::RenderedText& wrapped = text.Render(line, "", 30, 120);
        EXPECT_LE(wrapped.width, 120);
        EXPECT_GE(wrapped.height, single.height * 3);
    }
}

TEST_F(TextRasterizerTest, UnusedResultsAreRecycledInPlaceWhileOnesInUseStay) {
    const TextRasterizer::RenderedText& kept = text.Render("kept", "", 20, 0);
    const TextRasterizer::RenderedText& dropped = text.Render("dropped", "", 20, 0);
    // This has to be a copy: a reference would compare the texture with itself at the end.
    const std::vector<uint8_t> keptPixels = kept.glyphs.pixels();
    const unsigned droppedVersion = dropped.glyphs.version();
    bool recycled = false;
    // One more new label than the cache's capacity forces a slot to be reused. "kept" is rendered
    // in every frame and so stays in use, while "dropped" is never asked for again and must give
    // up its place.
    for (size_t i = 0; i <= TextRasterizer::capacity; ++i) {
        text.BeginFrame();
        text.Render("kept", "", 20, 0);
        recycled = recycled || &text.Render("label " + std::to_string(i), "", 20, 0) == &dropped;
    }
    EXPECT_TRUE(recycled);
    EXPECT_GT(dropped.glyphs.version(), droppedVersion);
    EXPECT_EQ(&text.Render("kept", "", 20, 0), &kept);
    EXPECT_EQ(kept.glyphs.pixels(), keptPixels);
}

TEST_F(TextRasterizerTest, EmojiSpriteIsAColouredTextureOfAboutTheSize) {
    const Sprite* smile = EmojiSprites::Get("😀", 64);
    ASSERT_NE(smile, nullptr);
    ASSERT_NE(smile->texture, nullptr);
    EXPECT_NEAR(smile->rect.height, 64, 12);
    // Drawn for its size, and drawn again when first shown.
    EXPECT_FALSE(smile->texture->painted());
    // The pixels must hold the coloured drawing even though the texture did not count as painted
    // just before.
    EXPECT_GT(Count(*smile->texture).coloured, 1000);
    EXPECT_EQ(EmojiSprites::Get("😀", 64), smile);
}

// Does not use the fixture, so it runs even on a machine without the fonts.
TEST(TextRasterizerFontTest, MissingFontIsLoggedOnceAndGivesNothing) {
    LogCapture capture;
    FontLibrary fonts("/nonexistent/Missing.ttf", "/nonexistent/MissingEmoji.ttf");
    TextRasterizer text(fonts);
    EXPECT_TRUE(text.Render("关卡 1", "", 40, 0).empty());
    EXPECT_TRUE(text.Render("关卡 2 😀", "", 30, 0).empty());
    EXPECT_EQ(text.Measure("关卡 1", "", 40, 0), Vector2::zero);
    int errors = 0;
    for (const LogLine& line : capture.lines()) {
        // Matches only lines that begin with this text, so a message about the emoji font is not
        // counted. Two texts of different sizes and a measurement must share a single error.
        if (line.text.rfind("FontLibrary: cannot open font '/nonexistent/Missing.ttf'", 0) == 0) ++errors;
    }
    EXPECT_EQ(errors, 1);
}

}  // namespace
