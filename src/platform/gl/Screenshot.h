#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Captures what was drawn: the bound framebuffer's pixels, and PNG files of them.
class Screenshot {
public:
    // RGBA8 rows from the top, as image files hold them; empty (logged) for a size that is not positive.
    // Needs a current GL context.
    static std::vector<uint8_t> ReadFramebuffer(int width, int height);
    // Rows from the top, four bytes a pixel; a size that does not match the pixels, or a file that cannot
    // be written, is logged and gives false.
    static bool SavePng(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height);
};
