/*
 * Builds a framebuffer from two renderbuffers, one for colour and one for depth and stencil
 * together, and binds it for drawing and reading. The framebuffer name is stored only once the
 * driver reports it complete, and valid() rests on that.
 */
#include "platform/gl/GlRenderTarget.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

GlRenderTarget::GlRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error(fmt::format("Render target size {}x{} is not positive", width, height));
        return;
    }
    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    // Construction ends with renderbuffer 0 and framebuffer 0 bound, whatever was bound before.
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // On failure the renderbuffers stay in _color and _depth, and the destructor frees them.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error(fmt::format("Render target {}x{} is incomplete (status 0x{:x})", width, height, status));
        glDeleteFramebuffers(1, &framebuffer);
        return;
    }
    _framebuffer = framebuffer;
    _width = width;
    _height = height;
}

// Names still 0 after a failed construction are ignored by GL.
GlRenderTarget::~GlRenderTarget() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
}

// The viewport is left alone. An invalid target holds 0, which selects the window's framebuffer.
void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void GlRenderTarget::Unbind() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
