#pragma once

#include <memory>
#include <vector>

#include "platform/gl/GlApi.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlShaderProgram.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/math/Matrix4x4.h"

class Camera;
class Material;
class Mesh;
class ParticleSystem;
class Renderer;
class SpriteRenderer;

// Draws the camera's scene with OpenGL: meshes with a soft casual look (half-Lambert diffuse from the
// first directional light, an enamel highlight, an ambient-tinted rim), then transparent surfaces, sprites
// and particles back to front. Construct only while a GL context is current; the headless game never does.
class SceneRenderer {
public:
    enum class ParticleBlend { Alpha, Additive };

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False when a shader failed to build (already logged); Render then only clears.
    bool valid() const;

    // ParticleSystem carries no renderer settings yet, so every system blends the same way.
    ParticleBlend particleBlend = ParticleBlend::Alpha;

    // Into the bound framebuffer, from its bottom-left corner.
    void Render(const Camera& camera, int viewportWidth, int viewportHeight);

    int lastDrawCalls() const { return _drawCalls; }
    const GlMeshCache& meshCache() const { return _meshes; }
    const GlTextureCache& textureCache() const { return _textures; }

private:
    struct DrawItem;
    struct FrameState;
    struct Locations;

    void Collect(const Camera& camera, const Matrix4x4& view, std::vector<DrawItem>& opaque,
                 std::vector<DrawItem>& transparent);
    void SetFrameUniforms(const FrameState& frame);
    // Meshes in the order given, as few draws as can be: with neighboursOnly only adjacent renderers of the
    // same mesh and textures share one (the order of blended surfaces matters), else any of the range do.
    void DrawMeshes(std::vector<DrawItem>::iterator begin, std::vector<DrawItem>::iterator end,
                    bool neighboursOnly);
    void DrawSprite(const DrawItem& item);
    void DrawParticles(const DrawItem& item, const FrameState& frame);
    void DrawImmediate(GLuint texture, bool softDisc);

    GlMeshCache _meshes;
    GlTextureCache _textures;
    std::unique_ptr<GlShaderProgram> _lit;
    std::unique_ptr<GlShaderProgram> _litTextured;
    std::unique_ptr<GlShaderProgram> _unlit;
    std::unique_ptr<Locations> _locations;
    GLuint _immediateArray = 0;
    GLuint _immediateBuffer = 0;
    GLuint _instanceBuffer = 0;
    std::vector<float> _immediate;
    int _drawCalls = 0;
};
