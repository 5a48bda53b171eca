#include "platform/render/Texture2D.h"

#include <fmt/format.h>

#include "platform/events/TraceValue.h"
#include "platform/log/Log.h"

namespace {

uint8_t ToByte(float channel) {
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
    if (rgba.size() != _pixels.size()) {
        Log::Error(
            fmt::format("Texture '{}' takes {} bytes of pixels, not {}", name, _pixels.size(), rgba.size()));
        return;
    }
    _pixels = std::move(rgba);
    ++_version;
}

bool Texture2D::InRange(int x, int y) const {
    if (x >= 0 && y >= 0 && x < _width && y < _height) return true;
    Log::Error(fmt::format("Texture '{}' has no pixel ({}, {}); it is {}x{}", name, x, y, _width, _height));
    return false;
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (!InRange(x, y)) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    _pixels[i] = ToByte(color.r);
    _pixels[i + 1] = ToByte(color.g);
    _pixels[i + 2] = ToByte(color.b);
    _pixels[i + 3] = ToByte(color.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!InRange(x, y)) return Color::clear;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return {_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f, _pixels[i + 3] / 255.0f};
}

void Texture2D::WriteTrace(std::string& out) const {
    WriteTraceString(out, name);
}
