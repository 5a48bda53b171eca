#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/gl/GlApi.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlShaderProgram.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"

class Camera;
class GameObject;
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

    // False when a shader failed to build (already logged); the draws that need it are left out. Builds
    // every program not built yet.
    bool valid() const;
    // The programs are built as the frames first need them; this builds the others now, so that no later
    // frame pays for one.
    void BuildAllPrograms() const;
    // How many of its programs are built so far.
    int builtPrograms() const;

    // ParticleSystem carries no renderer settings yet, so every system blends the same way.
    ParticleBlend particleBlend = ParticleBlend::Alpha;

    // Into the bound framebuffer, from its bottom-left corner.
    void Render(const Camera& camera, int viewportWidth, int viewportHeight);

    // Every draw of the last frame, the box tests of held-back batches included.
    int lastDrawCalls() const { return _drawCalls; }
    // Opaque batches the last frame left out, found behind what it drew before them.
    int lastHiddenBatches() const { return static_cast<int>(_hidden.size()); }
    const GlMeshCache& meshCache() const { return _meshes; }
    const GlTextureCache& textureCache() const { return _textures; }

private:
    struct DrawItem;
    struct FrameState;
    struct Locations;
    enum Pass { LitPass, LitTexturedPass, LitEvenPass, UnlitPass, DepthPass, BoxPass, passCount };
    struct Batch;
    // A batch as it is known from one frame to the next: its mesh, tree, submesh and textures.
    struct Key {
        const void* entry;
        const GameObject* tree;
        int subMesh;
        GLuint mainTex, maskTex;
        bool mirrored;
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    void Collect(const Camera& camera, const Matrix4x4& view, std::vector<DrawItem>& opaque,
                 std::vector<DrawItem>& transparent);
    // The pass's program in use with this frame's uniforms set; null when it failed to build.
    const GlShaderProgram* UsePass(Pass pass);
    void SetFrameUniforms(Pass pass);
    // Meshes in the order given, as few draws as can be: with neighboursOnly only adjacent renderers of the
    // same mesh and textures share one (the order of blended surfaces matters), else any of the range do.
    void DrawMeshes(std::vector<DrawItem>::iterator begin, std::vector<DrawItem>::iterator end,
                    bool neighboursOnly, bool depthOnly = false);
    std::vector<Batch> Batches(std::vector<DrawItem>::iterator begin, std::vector<DrawItem>::iterator end,
                               bool neighboursOnly);
    // depthOnly lays the batch's depth alone, with the program that computes nothing else.
    void DrawBatch(const Batch& batch, bool depthOnly = false);
    // The opaque range in batches; one that drew no pixel last frame waits for the rest and is drawn only
    // if its box then shows past them.
    void DrawOpaque(std::vector<DrawItem>::iterator begin, std::vector<DrawItem>::iterator end,
                    const Camera& camera, const FrameState& frame);
    // The corners of a box around the part of the bounds the camera can see, in world space; false when
    // the camera sees none of it.
    static bool InViewBox(const Bounds& bounds, const Camera& camera, const FrameState& frame,
                          Vector3 corners[8]);
    // The rectangle, in viewport pixels (x, y, width, height), that the renderers' boxes can cover; the
    // whole viewport when one of them has no reliable box. False when it is empty.
    static bool ScreenArea(std::vector<DrawItem>::iterator begin, std::vector<DrawItem>::iterator end,
                           const FrameState& frame, int viewportWidth, int viewportHeight, int area[4]);
    GLuint NextQuery();
    void DrawSprite(const DrawItem& item);
    void DrawParticles(const DrawItem& item, const FrameState& frame);
    // The boxes in _immediate against the depth laid so far, near faces only, writing nothing.
    void DrawBoxTest();
    void DrawImmediate(GLuint texture, bool softDisc);

    GlMeshCache _meshes;
    GlTextureCache _textures;
    std::array<std::unique_ptr<GlShaderProgram>, passCount> _programs;
    // Looked up when a program is first used: the draw loop sets them for every mesh.
    std::array<std::unique_ptr<Locations>, passCount> _locations;
    // The frame whose uniforms each program holds.
    std::array<uint64_t, passCount> _uniformsOfFrame{};
    uint64_t _frameNumber = 0;
    std::unique_ptr<FrameState> _frame;
    GLuint _immediateArray = 0;
    GLuint _immediateBuffer = 0;
    GLuint _instanceBuffer = 0;
    std::vector<float> _immediate;
    std::vector<GLuint> _queries;
    size_t _queriesUsed = 0;
    std::vector<std::pair<Key, GLuint>> _watched;
    std::unordered_set<Key, KeyHash> _hidden;
    int _drawCalls = 0;
};
