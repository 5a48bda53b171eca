#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Color.h"

// A picture held as RGBA8 pixels, rows from the bottom up as Unity stores them; a renderer uploads it
// again when its version changes.
class Texture2D {
public:
    Texture2D() = default;
    // A size that is not positive is logged and gives an empty texture.
    Texture2D(int width, int height, std::string name = {});

    std::string name;

    int width() const { return _width; }
    int height() const { return _height; }
    // Four bytes per pixel, r g b a. A texture with a painter paints itself here, on the first read.
    const std::vector<uint8_t>& pixels() const {
        if (_painter) Paint();
        return _pixels;
    }
    // Takes width × height × 4 bytes; any other length is logged and ignored.
    void SetPixels(std::vector<uint8_t> rgba);

    // Pictures that take long to make and may never be shown (shop icons, cards) are painted when first
    // read instead: the painter must give width × height × 4 bytes; until then the texture holds none.
    using Painter = std::function<std::vector<uint8_t>()>;
    void SetPainter(Painter painter);
    bool painted() const { return !_painter; }

    // Out-of-range coordinates are logged; reads give clear.
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;

    // Marks the pixels changed, as Unity's Apply uploads them.
    void Apply() { ++_version; }
    unsigned version() const { return _version; }

    // The trace names a texture by its name.
    void WriteTrace(std::string& out) const;

private:
    bool InRange(int x, int y) const;
    void Paint() const;

    int _width = 0;
    int _height = 0;
    // Filled by the painter on first read; a read changes no version, as the pixels are the same picture.
    mutable std::vector<uint8_t> _pixels;
    mutable Painter _painter;
    unsigned _version = 0;
};
