#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/Color.h"

// Paints the shop's skin pictures into RGBA rows from the bottom up: shapes given as "is this point inside"
// tests over the unit square (0, 0 at the bottom left), shaded by a colour function and laid over what is
// there, with their edges smoothed by four samples a pixel.
class SkinPainter {
public:
    using Inside = std::function<bool(float x, float y)>;
    using Shade = std::function<Color(float x, float y)>;

    explicit SkinPainter(int size);

    void Fill(const Shade& shade);
    void Paint(const Inside& inside, const Shade& shade);
    void Paint(const Inside& inside, const Color& color);

    int size() const { return _size; }
    std::vector<uint8_t> Take() { return std::move(_pixels); }

private:
    int _size;
    std::vector<uint8_t> _pixels;
};
