/*
 * Checks Color's arithmetic, blending and HSV conversion, and ColorUtility's reading and writing
 * of hex strings, mostly through tables of inputs and known results.
 */
#include <gtest/gtest.h>

#include <string>

#include "MathTestHelpers.h"
#include "platform/math/Color.h"
#include "platform/math/ColorUtility.h"

TEST(ColorTest, AlphaDefaultsToOpaque) {
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color().a, 1.0f);
    EXPECT_EQ(Color::clear.a, 0.0f);
}

TEST(ColorTest, ArithmeticIsComponentWise) {
    EXPECT_EQ(Color(0.5f, 0.5f, 1, 1) * Color(0.5f, 1, 0.2f, 0.5f), Color(0.25f, 0.5f, 0.2f, 0.5f));
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Red and blue are both opaque, so their alphas add up to 2, and subtracting 1 brings the sum
    // back to opaque magenta.
    EXPECT_EQ(Color::red + Color::blue - Color(0, 0, 0, 1), Color::magenta);
    EXPECT_FALSE(Color::gray == Color::white);
}

TEST(ColorTest, LerpClampsItsFactor) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color::gray);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 4.0f), Color::white);
    // Unclamped, a factor of 2 goes as far again beyond gray and lands on white.
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::gray, 2.0f), Color::white);
    EXPECT_NEAR(Color::white.grayscale(), 1.0f, 1e-6f);
    EXPECT_NEAR(Color::green.grayscale(), 0.587f, 1e-6f);
}

TEST(ColorTest, HsvConvertsBothWays) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // For 0.1, 0.6, 0.8 the largest channel is 0.8 and the smallest 0.8 × (1 - 0.6) = 0.32. Hue
    // 0.1 × 6 lies 0.6 of the way from red to yellow, so green is 0.32 + 0.6 × 0.48 = 0.608.
    const Case cases[] = {
        {0, 1, 1, Color::red},
        {1.0f / 3.0f, 1, 1, Color::green},
        {2.0f / 3.0f, 1, 1, Color::blue},
        {0.5f, 1, 1, Color::cyan},
        {5.0f / 6.0f, 1, 1, Color::magenta},
        {0, 0, 0.5f, Color::gray},
        {0.1f, 0.6f, 0.8f, Color(0.8f, 0.608f, 0.32f)},
        {0.75f, 0.25f, 0.4f, Color(0.35f, 0.3f, 0.4f)},
    };
    for (const Case& c : cases) {
        Color rgb = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_EQ(rgb, c.rgb) << c.h << " " << c.s << " " << c.v;
        // Starts outside the valid range, so an output that is never written fails the checks.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
    // With false as the last argument, a value of 2 is limited to 1, which gives plain white.
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2, false), Color::white);
}

TEST(ColorUtilityTest, ParsesHtmlHexStrings) {
    struct Case {
        const char* text;
        Color expected;
    };
    // In the short forms each digit is doubled, so the 8 in #0008 means 0x88, or 136. Without
    // alpha digits the color is opaque.
    const Case cases[] = {
        {"#FF0000", Color::red},
        {"#00ff0080", Color(0, 1, 0, 128.0f / 255.0f)},
        {"#336699", Color(0.2f, 0.4f, 0.6f)},
        {"#fff", Color::white},
        {"#0008", Color(0, 0, 0, 136.0f / 255.0f)},
    };
    for (const Case& c : cases) {
        Color color = Color::clear;
        EXPECT_TRUE(ColorUtility::TryParseHtmlString(c.text, color)) << c.text;
        EXPECT_EQ(color, c.expected) << c.text;
    }
}

TEST(ColorUtilityTest, RejectsMalformedStringsAndKeepsTheColor) {
    // Three, four, six or eight digits are valid, so five, seven and nine are refused. The last
    // entry goes wrong only in its final pair, which shows that the color is not written partway.
    const char* invalid[] = {"",        "#",          "FF0000",   "#FF000", "#FF00000",
                             "#GG0000", "#12345678A", "# FF0000", "#ff00zz"};
    for (const char* text : invalid) {
        Color color = Color::cyan;
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, color)) << text;
        EXPECT_EQ(color, Color::cyan) << text;
    }
}

TEST(ColorUtilityTest, WritesUpperCaseHexThatParsesBack) {
    Color color{1, 0.5f, 0, 0.25f};
    // Channels are rounded to the nearest byte: 0.5 × 255 = 127.5 becomes 128, or 80 in hex, and
    // 63.75 becomes 64, or 40.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(color), "FF800040");
    // Values outside 0 to 1 are clamped first, so 2 gives FF and -1 gives 00.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(2, -1, 0.2f)), "FF0033");
    std::string html = "#";
    html += ColorUtility::ToHtmlStringRGBA(color);
    Color parsed;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(html, parsed));
    // One byte step of tolerance, because 0.5 comes back as 128 / 255, about 0.502.
    EXPECT_NEAR(parsed.g, 0.5f, 1.0f / 255.0f);
    EXPECT_NEAR(parsed.a, 0.25f, 1.0f / 255.0f);
}
