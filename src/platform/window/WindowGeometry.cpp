/*
 * Fits the 9:16 picture into the drawable and carries window points into it. ToGameUnclamped does
 * the conversion; ToGame and ToGameClamped differ only in what they make of a point outside the
 * picture, rejecting it or pulling it in.
 */
#include "platform/window/WindowGeometry.h"

#include <algorithm>

PixelRect WindowGeometry::Fit(int drawableWidth, int drawableHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0) return {};
    // Compared in integers so that exact 9:16 sizes give exactly the drawable.
    const long long wide = static_cast<long long>(drawableWidth) * aspectHeight;
    // For a drawable of 1000 by 1000, wide is 16000 and tall 9000, so the height is kept and the
    // width is (9000 + 8) / 16 = 563, rounded to nearest; x is 218, and the odd pixel goes to the
    // right bar.
    const long long tall = static_cast<long long>(drawableHeight) * aspectWidth;
    PixelRect rect;
    if (wide > tall) {
        rect.height = drawableHeight;
        rect.width = std::max(1, static_cast<int>((tall + aspectHeight / 2) / aspectHeight));
        rect.x = (drawableWidth - rect.width) / 2;
    } else {
        rect.width = drawableWidth;
        rect.height = std::max(1, static_cast<int>((wide + aspectWidth / 2) / aspectWidth));
        rect.y = (drawableHeight - rect.height) / 2;
    }
    return rect;
}

Vector2 WindowGeometry::ToGameUnclamped(Vector2 windowPoint) const {
    const float scaleX = windowWidth > 0 ? static_cast<float>(drawableWidth) / windowWidth : 1.0f;
    const float scaleY = windowHeight > 0 ? static_cast<float>(drawableHeight) / windowHeight : 1.0f;
    const PixelRect rect = viewport();
    const float pixelX = windowPoint.x * scaleX;
    // Window y runs down and game y runs up, so the scaled y is taken from the drawable's height
    // before the lower bar is removed.
    const float pixelYFromBottom = drawableHeight - windowPoint.y * scaleY;
    return {pixelX - rect.x, pixelYFromBottom - rect.y};
}

std::optional<Vector2> WindowGeometry::ToGame(Vector2 windowPoint) const {
    const PixelRect rect = viewport();
    const Vector2 game = ToGameUnclamped(windowPoint);
    // The far edges are outside: a picture 540 wide takes x from 0 up to, but not including, 540.
    if (game.x < 0 || game.y < 0 || game.x >= rect.width || game.y >= rect.height) return std::nullopt;
    return game;
}

Vector2 WindowGeometry::ToGameClamped(Vector2 windowPoint) const {
    const PixelRect rect = viewport();
    const Vector2 game = ToGameUnclamped(windowPoint);
    // The upper bound is the last pixel's index, which ToGame also accepts. The inner max keeps it
    // from going below 0 for an empty viewport, as std::clamp needs its bounds in order.
    return {std::clamp(game.x, 0.0f, static_cast<float>(std::max(rect.width - 1, 0))),
            std::clamp(game.y, 0.0f, static_cast<float>(std::max(rect.height - 1, 0)))};
}
