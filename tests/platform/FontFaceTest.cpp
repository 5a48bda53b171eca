#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/text/FontFace.h"
#include "platform/text/FontLibrary.h"

namespace {

int Coverage(const FontFace::Image& image) {
    return static_cast<int>(std::count_if(image.argb.begin(), image.argb.end(),
                                          [](uint32_t pixel) { return (pixel >> 24) != 0; }));
}

bool Coloured(uint32_t pixel) {
    const uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return (pixel >> 24) != 0 && (r != g || g != b);
}

// Each of the interface's fonts: the characters it is there for, measured and drawn at its own metrics.
TEST(FontFaceTest, EachFontDrawsItsOwnCharactersAtItsMetrics) {
    struct Case {
        const char* path;
        int pixelSize;
        char32_t has;
        const char* text;
        bool colour;
    };
    const Case cases[] = {
        {FontLibrary::defaultFontPath, 40, U'关', "关卡", false},
        {FontLibrary::defaultLatinFontPath, 40, U'W', "Wave", false},
        {FontLibrary::defaultEmojiFontPath, FontLibrary::emojiBitmapSize, U'😀', "😀", true},
    };
    FontLibrary fonts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (!std::filesystem::exists(c.path)) GTEST_SKIP() << "no font at " << c.path;
        FontFace* face = fonts.Open(c.path, c.pixelSize);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->HasGlyph(c.has));
        EXPECT_GT(face->ascent(), 0);
        EXPECT_LE(face->descent(), 0);
        EXPECT_GE(face->lineSkip(), face->ascent() - face->descent() - 1);
        const FontFace::Image image = face->Render(c.text);
        EXPECT_EQ(image.width, face->Width(c.text));
        EXPECT_EQ(image.height, face->ascent() - face->descent());
        // Each character is roughly an em wide or less, and covers a fair share of its box.
        EXPECT_GT(image.width, c.pixelSize / 2);
        EXPECT_LT(image.width, c.pixelSize * 3);
        EXPECT_GT(Coverage(image), image.width * image.height / 10);
        EXPECT_EQ(std::any_of(image.argb.begin(), image.argb.end(), Coloured), c.colour);
    }
}

TEST(FontFaceTest, SizesOfOneFileScaleTheTextAndKerningTightensAPair) {
    if (!std::filesystem::exists(FontLibrary::defaultLatinFontPath))
        GTEST_SKIP() << "no font at " << FontLibrary::defaultLatinFontPath;
    FontLibrary fonts;
    FontFace* small = fonts.Open(FontLibrary::defaultLatinFontPath, 20);
    FontFace* large = fonts.Open(FontLibrary::defaultLatinFontPath, 80);
    ASSERT_TRUE(small && large);
    EXPECT_NEAR(large->Width("Molar Studio"), small->Width("Molar Studio") * 4, 8);
    EXPECT_NEAR(large->ascent(), small->ascent() * 4, 4);
    // Drawing one size does not disturb the other's metrics.
    large->Render("AV");
    EXPECT_EQ(small->Width("Molar Studio"),
              fonts.Open(FontLibrary::defaultLatinFontPath, 20)->Width("Molar Studio"));
    // DejaVu kerns "AV"; the pair is narrower than its letters apart.
    EXPECT_LT(large->Width("AV"), large->Width("A") + large->Width("V"));
    EXPECT_FALSE(large->HasGlyph(U'关'));
}

}  // namespace
