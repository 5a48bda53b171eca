#pragma once

#include <memory>

#include "platform/gl/GlApi.h"
#include "platform/gl/GlShaderProgram.h"
#include "platform/gl/GlTextureCache.h"

class Material;
struct Matrix4x4;
class UiDrawList;

// Draws a frame's interface triangles in screen pixels over whatever is in the framebuffer: straight
// alpha blending, no depth test, no culling. Construct only while a GL context is current.
class UiRenderer {
public:
    // Images whose material names this shader draw as a full-screen darkening with a hole.
    static constexpr const char* areaMaskShader = "UI/AreaMask";

    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool valid() const { return _program->valid(); }
    // The area mask's program is built for the first masked image; this builds it now instead.
    void BuildAllPrograms() const;

    // The list's pixels from the bottom-left corner of a viewport of this size.
    void Render(const UiDrawList& list, int viewportWidth, int viewportHeight);

    int lastDrawCalls() const { return _drawCalls; }
    const GlTextureCache& textureCache() const { return _textures; }

private:
    void UseAreaMask(const Material& material, const Matrix4x4& screenToCanvas, int width, int height);

    std::unique_ptr<GlShaderProgram> _program;
    std::unique_ptr<GlShaderProgram> _areaMask;
    GlTextureCache _textures;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    int _drawCalls = 0;
};
