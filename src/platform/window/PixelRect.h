#pragma once

// A rectangle of whole pixels from its bottom-left corner, as OpenGL viewports are given.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelRect&) const = default;
};
