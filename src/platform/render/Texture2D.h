#pragma once

#include <cstdint>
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
    // Four bytes per pixel, r g b a.
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    // Takes width × height × 4 bytes; any other length is logged and ignored.
    void SetPixels(std::vector<uint8_t> rgba);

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

    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    unsigned _version = 0;
};
