/*
 * Stores pixels that come from a caller, or from a painter run at the first access that needs
 * them. Setting either one drops the other and raises the version, while single-pixel writes leave
 * the version to Apply. A buffer of the wrong length is never stored, which keeps the index
 * arithmetic of the pixel methods within bounds.
 */
#include "platform/render/Texture2D.h"

#include <fmt/format.h>

#include "platform/events/TraceValue.h"
#include "platform/log/Log.h"

namespace {

uint8_t ToByte(float channel) {
    // Clamping comes first because a channel of 2 would otherwise scale to 510, which the cast
    // wraps to 254.
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Texture2D::Texture2D(int width, int height, std::string name) : name(std::move(name)) {
    if (width <= 0 || height <= 0) {
        Log::Error(fmt::format("Texture '{}' cannot be {}x{}", this->name, width, height));
        return;
    }
    _width = width;
    _height = height;
    _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
}

void Texture2D::SetPixels(std::vector<uint8_t> rgba) {
    const size_t expected = static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4;
    if (rgba.size() != expected) {
        Log::Error(fmt::format("Texture '{}' takes {} bytes of pixels, not {}", name, expected, rgba.size()));
        return;
    }
    // A painter left in place would overwrite these pixels at the next read.
    _painter = nullptr;
    _pixels = std::move(rgba);
    ++_version;
}

void Texture2D::SetPainter(Painter painter) {
    if (_width == 0 || !painter) return;
    _painter = std::move(painter);
    _pixels.clear();
    _pixels.shrink_to_fit();
    ++_version;
}

void Texture2D::Paint() const {
    // Taken out before it runs, so that reading the texture from inside the painter cannot start
    // it again.
    const Painter painter = std::move(_painter);
    _painter = nullptr;
    std::vector<uint8_t> rgba = painter();
    const size_t expected = static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4;
    if (rgba.size() != expected) {
        Log::Error(fmt::format("Texture '{}' was painted with {} bytes of pixels, not {}", name, rgba.size(),
                               expected));
        rgba.assign(expected, 0);
    }
    _pixels = std::move(rgba);
}

bool Texture2D::InRange(int x, int y) const {
    if (x >= 0 && y >= 0 && x < _width && y < _height) return true;
    Log::Error(fmt::format("Texture '{}' has no pixel ({}, {}); it is {}x{}", name, x, y, _width, _height));
    return false;
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (!InRange(x, y)) return;
    // Paints first, or the painter's picture would later replace this pixel.
    if (_painter) Paint();
    // Rows lie one after another: at width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    _pixels[i] = ToByte(color.r);
    _pixels[i + 1] = ToByte(color.g);
    _pixels[i + 2] = ToByte(color.b);
    _pixels[i + 3] = ToByte(color.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!InRange(x, y)) return Color::clear;
    if (_painter) Paint();
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return {_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f, _pixels[i + 3] / 255.0f};
}

void Texture2D::WriteTrace(std::string& out) const {
    WriteTraceString(out, name);
}
