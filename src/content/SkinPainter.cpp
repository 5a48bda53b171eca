/*
 * Rasterises shapes into a square RGBA buffer. Both the Fill and flat-colour calls end in the
 * shaded Paint, which blends over what earlier calls left, so call order is layer order. Take
 * moves the buffer out and must come last.
 */
#include "content/SkinPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Rounds to the nearest step, so 0.5 becomes 128.
uint8_t Byte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

// Zeroed bytes mean fully transparent, so unpainted areas stay clear.
SkinPainter::SkinPainter(int size) : _size(size), _pixels(static_cast<std::size_t>(size * size * 4), 0) {}

void SkinPainter::Fill(const Shade& shade) {
    Paint([](float, float) { return true; }, shade);
}

void SkinPainter::Paint(const Inside& inside, const Color& color) {
    Paint(inside, [color](float, float) { return color; });
}

void SkinPainter::Paint(const Inside& inside, const Shade& shade) {
    const float step = 1.0f / static_cast<float>(_size);
    constexpr float offsets[2] = {0.25f, 0.75f};
    for (int y = 0; y < _size; ++y) {
        for (int x = 0; x < _size; ++x) {
            int hits = 0;
            for (float oy : offsets)
                for (float ox : offsets)
                    hits += inside((static_cast<float>(x) + ox) * step, (static_cast<float>(y) + oy) * step)
                                ? 1
                                : 0;
            if (hits == 0) continue;
            // Shaded once, at the pixel's centre, which at an edge may lie just outside the shape.
            const float u = (static_cast<float>(x) + 0.5f) * step;
            const float v = (static_cast<float>(y) + 0.5f) * step;
            const Color c = shade(u, v);
            // Two hits of four at alpha 0.8 give 0.4.
            const float a = c.a * static_cast<float>(hits) / 4.0f;
            uint8_t* p = &_pixels[static_cast<std::size_t>((y * _size + x) * 4)];
            const float below = static_cast<float>(p[3]) / 255.0f;
            const float out = a + below * (1 - a);
            auto mix = [&](float top, uint8_t under) {
                const float bottom = static_cast<float>(under) / 255.0f;
                // Dividing by `out` keeps colour unweighted by alpha: half-covered white over
                // nothing stays white.
                return out <= 0 ? 0.0f : (top * a + bottom * below * (1 - a)) / out;
            };
            p[0] = Byte(mix(c.r, p[0]));
            p[1] = Byte(mix(c.g, p[1]));
            p[2] = Byte(mix(c.b, p[2]));
            p[3] = Byte(out);
        }
    }
}
