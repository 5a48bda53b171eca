#pragma once

#include "platform/gl/GlApi.h"

// An offscreen framebuffer with a colour and a depth buffer: for screenshots at any size and for tests
// whose window is hidden. Construct only while a GL context is current.
class GlRenderTarget {
public:
    // A size that is not positive, or a framebuffer the driver refuses, is logged and leaves it invalid.
    GlRenderTarget(int width, int height);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    bool valid() const { return _framebuffer != 0; }
    int width() const { return _width; }
    int height() const { return _height; }
    // Draws and reads go to this target until Unbind (back to the window's framebuffer).
    void Bind() const;
    static void Unbind();

private:
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    int _width = 0;
    int _height = 0;
};
