#pragma once

#include <string>
#include <string_view>

#include "platform/math/Color.h"

// Converts colours to and from HTML hex strings, as Unity's ColorUtility.
class ColorUtility {
public:
    // Accepts "#RGB", "#RGBA", "#RRGGBB" and "#RRGGBBAA" (any letter case); alpha defaults to opaque.
    // Returns false and leaves color untouched for anything else.
    static bool TryParseHtmlString(std::string_view html, Color& color);
    // Upper-case hex without '#', channels clamped and rounded to bytes: "FF8000" / "FF8000FF".
    static std::string ToHtmlStringRGB(const Color& color);
    static std::string ToHtmlStringRGBA(const Color& color);
};
