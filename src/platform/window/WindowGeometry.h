#pragma once

#include <optional>

#include "platform/math/Vector2.h"
#include "platform/window/PixelRect.h"

// The window's size in points and its drawable in pixels (larger on high-DPI screens), and where the game's
// 9:16 picture sits in it: the mapping from window events to game pixels, free of any window.
struct WindowGeometry {
    static constexpr int aspectWidth = 9;
    static constexpr int aspectHeight = 16;

    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;

    // The largest 9:16 rectangle centred in the drawable, bars on the two other sides.
    static PixelRect Fit(int drawableWidth, int drawableHeight);

    PixelRect viewport() const { return Fit(drawableWidth, drawableHeight); }
    // A window position (top-left origin, points, fractions allowed) in game pixels from the bottom left of
    // the viewport; may fall outside it.
    Vector2 ToGameUnclamped(Vector2 windowPoint) const;
    // Empty when the point is on a bar or outside the window.
    std::optional<Vector2> ToGame(Vector2 windowPoint) const;
    // Pulled onto the viewport's edge: a drag that leaves the picture still moves and releases on it.
    Vector2 ToGameClamped(Vector2 windowPoint) const;
};
