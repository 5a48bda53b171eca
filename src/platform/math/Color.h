/*
 * Holds a colour as four floats, with channel-by-channel arithmetic, blending and conversion to
 * and from Vector4 and HSV. The operators build new values and their compound forms assign that
 * result back. Nothing in the arithmetic clamps, so channels may leave 0..1 until a caller limits
 * them. The named colours are declared inside the struct but defined below it, because the type is
 * incomplete within its own body.
 */
#pragma once

#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector4.h"

// A linear RGBA colour with float channels and Unity's Color API; equality is approximate, as in Unity.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // Opaque black by default.
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    // Explicit in both directions, so a vector never turns into a colour unnoticed; x, y, z, w map
    // to r, g, b, a.
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    // Unity's slightly warm yellow, not pure (1, 1, 0).
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    // Black with zero alpha, so it differs from the default-constructed colour, which is opaque.
    static const Color clear;

    // Alpha takes part like the other channels in all these operators: adding two opaque colours
    // gives an alpha of 2.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float d) const { return {r * d, g * d, b * d, a * d}; }
    constexpr Color operator/(float d) const { return {r / d, g / d, b / d, a / d}; }
    friend constexpr Color operator*(float d, const Color& c) { return c * d; }
    Color& operator+=(const Color& o) { return *this = *this + o; }
    Color& operator-=(const Color& o) { return *this = *this - o; }
    Color& operator*=(const Color& o) { return *this = *this * o; }
    Color& operator*=(float d) { return *this = *this * d; }
    // Goes through Vector4, so its tolerance decides equality and alpha counts too.
    bool operator==(const Color& o) const { return Vector4(*this) == Vector4(o); }

    // Perceived brightness (Rec. 601 weights).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out; a result above 1 marks a colour brighter than the normal range.
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    // Limiting t keeps the result between the ends: a t of 1.5 gives the same as 1.
    static Color Lerp(const Color& a, const Color& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Extrapolates outside 0..1: from 0.2 to 0.6 with t at 1.5 a channel becomes 0.8.
    static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

    // Hue, saturation and value all in 0..1; alpha is 1. With hdr, a value above 1 brightens past 1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
    // Alpha is not read. v is the largest channel, so it passes 1 for HDR input; greys report a
    // hue and saturation of 0.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);

    std::string ToString() const;
};

// Inline allows this header to be included in many source files while each constant remains a
// single object.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
