/*
 * Reads the bound framebuffer as RGBA bytes, turns its rows over and hands such a buffer to stb to
 * write as PNG; the caller carries the pixels and their size between the two steps.
 */
#include "platform/gl/Screenshot.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "platform/gl/GlApi.h"
#include "platform/log/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

std::vector<uint8_t> Screenshot::ReadFramebuffer(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error(fmt::format("Screenshot size {}x{} is not positive", width, height));
        return {};
    }
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
    // Rows are packed with no padding, as the buffer's size assumes; an alignment of 8 left set by
    // other code would pad odd widths past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads from the bottom row up.
    std::vector<uint8_t> swap(row);
    // Each row trades places with its mirror and an odd middle row stays put: with height 5, rows
    // 0 and 4 swap, then 1 and 3.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* bottom = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return pixels;
}

bool Screenshot::SavePng(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height) {
    // The cast makes the whole product size_t, so a large picture does not overflow int; 2x2 needs
    // exactly 16 bytes.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4) {
        Log::Error(fmt::format("Screenshot '{}': {} bytes do not make a {}x{} RGBA picture", path,
                               pixels.size(), width, height));
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        Log::Error(fmt::format("Screenshot '{}' could not be written", path));
        return false;
    }
    return true;
}
