#include "platform/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <functional>
#include <unordered_map>

#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace {

// One draw covers every renderer of a mesh that shares its textures: the transform and the material's
// numbers come per instance, so a mouth of plaque crumbs costs one call instead of a hundred.
// A software GL shades every pixel on the CPU, so the light is worked out per vertex: the surfaces are
// smooth and finely divided enough for it to read the same, and a pixel is left a multiply and an add.
// Half-Lambert keeps the shadow side readable; the highlight and rim are kept small so that surfaces
// read as soft glazed toys rather than plastic.
const char* const litVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec3 aNormalColumn0;
layout(location = 9) in vec3 aNormalColumn1;
layout(location = 10) in vec3 aNormalColumn2;
layout(location = 11) in vec4 aTint;
layout(location = 12) in vec4 aEmissionGloss;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform int uLit;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
#ifdef EVEN_ALBEDO
out vec4 vColor;
#else
out vec2 vUv;
out vec4 vAlbedo;
out vec3 vLight;
out vec3 vAdded;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 normal = mat3(aNormalColumn0, aNormalColumn1, aNormalColumn2) * aNormal;
    vec3 toCamera = normalize(uCameraPosition - world.xyz);
    vec3 n = dot(normal, normal) > 1.0e-8 ? normalize(normal) : toCamera;
    vec3 toLight = uLit != 0 ? uToLight : n;
    float facing = dot(n, toLight);
    float wrap = facing * 0.5 + 0.5;
    float diffuse = wrap * wrap;
    float gloss = clamp(aEmissionGloss.w, 0.0, 1.0);
    float specular = 0.0;
    if (gloss > 0.0 && facing > 0.0) {
        float shininess = mix(6.0, 90.0, gloss * gloss);
        vec3 halfway = normalize(toLight + toCamera);
        specular = pow(max(dot(n, halfway), 0.0), shininess) * gloss * 0.55 * smoothstep(0.0, 0.25, facing);
    }
    float away = 1.0 - max(dot(n, toCamera), 0.0);
    vec4 albedo = aTint * aColor;
    vec3 light = uAmbient + uLightColor * diffuse;
    vec3 added = uLightColor * specular + away * away * away * 0.6 * uAmbient + aEmissionGloss.rgb;
#ifdef EVEN_ALBEDO
    // Albedo even over each triangle: the lit colour interpolates to what the pixel would work out.
    vColor = vec4(albedo.rgb * light + added, albedo.a);
#else
    vUv = aUv;
    vAlbedo = albedo;
    vLight = light;
    vAdded = added;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Built three times: with TEXTURED for surfaces with a texture or mask; without, which samples nothing; and
// with EVEN_ALBEDO (vertex and fragment stage both) for untextured meshes of one vertex colour, the most
// of the screen, whose pixels then interpolate one colour instead of three terms.
const char* const litFragment = R"(
#ifdef EVEN_ALBEDO
in vec4 vColor;
#else
in vec2 vUv;
in vec4 vAlbedo;
in vec3 vLight;
in vec3 vAdded;
#endif
#ifdef TEXTURED
uniform sampler2D uMainTex;
uniform sampler2D uMaskTex;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef EVEN_ALBEDO
    vec4 albedo = vColor;
    vec3 color = vColor.rgb;
#else
    vec4 albedo = vAlbedo;
#ifdef TEXTURED
    albedo *= texture(uMainTex, vUv) * texture(uMaskTex, vUv);
#endif
    vec3 color = albedo.rgb * vLight + vAdded;
#endif
    // A soft shoulder instead of a hard clip, so that bright enamel keeps its highlight.
    vec3 over = max(color - 0.9, 0.0);
    color = min(color, 0.9) + 0.1 * (1.0 - exp(-over * 10.0));
    fragColor = vec4(color, albedo.a);
}
)";

const char* const unlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const unlitFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uSoftDisc;
layout(location = 0) out vec4 fragColor;
void main() {
    if (uSoftDisc != 0) {
        float d = clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0);
        fragColor = vec4(vColor.rgb, vColor.a * d * d * (3.0 - 2.0 * d));
    } else {
        fragColor = texture(uTexture, vUv) * vColor;
    }
}
)";

// Passes that only lay or test depth: the position and nothing else, so that the software GL neither lights
// the vertices nor runs a fragment program. The transform is the lit program's, term for term, so that a
// surface laid here lands on the same depth as when it is drawn in colour.
const char* const depthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// The boxes of held-back batches come in world space.
const char* const boxVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const depthFragment = R"(
void main() {
}
)";

constexpr int unlitFloats = 9;  // position 3, uv 2, colour 4
// Per instance: model matrix 16, normal matrix columns 9, tint 4, emission and glossiness 4.
constexpr int instanceFloats = 33;
constexpr GLuint firstInstanceAttribute = 4;
// A scene tree with this many opaque surfaces or more batches them apart from other trees.
constexpr int largeTree = 8;

const Material& DefaultMaterial() {
    static const Material material("Default-Material");
    return material;
}

Color ColorOr(const Material& material, const char* property, const Color& fallback) {
    return material.HasProperty(property) ? material.GetColor(property) : fallback;
}

float FloatOr(const Material& material, const char* property, float fallback) {
    return material.HasProperty(property) ? material.GetFloat(property) : fallback;
}

void PushVertex(std::vector<float>& out, const Vector3& p, float u, float v, const Color& c) {
    out.insert(out.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
}

// Two triangles over corners given bottom left, top left, top right, bottom right; no culling is used for
// these, so their winding does not matter.
void PushQuad(std::vector<float>& out, const Vector3 corners[4], const Vector2 uvs[4], const Color& c) {
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) PushVertex(out, corners[i], uvs[i].x, uvs[i].y, c);
}

void SetMatrix(GLint location, const Matrix4x4& m) {
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, &m.m00);
}

void SetStraightAlphaBlend() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

struct SceneRenderer::DrawItem {
    enum class Kind { Mesh, Sprite, Particles };
    Kind kind = Kind::Mesh;
    const Component* source = nullptr;
    // The scene root of a large tree the renderer hangs under, else null.
    const GameObject* tree = nullptr;
    Bounds bounds;
    // A skinned renderer is not known to stay inside its bounds.
    bool boundsHold = true;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    int subMesh = 0;
    int queue = Material::geometryQueue;
    int order = 0;
    float depth = 0.0f;
};

struct SceneRenderer::FrameState {
    Matrix4x4 view;
    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
    Vector3 cameraRight;
    Vector3 cameraUp;
    Color lightColor = Color::black;
    Vector3 lightDirection = Vector3::forward;
    Color ambient = Color::black;
};

// What a program of the scene may use; -1 for what it does not.
struct SceneRenderer::Locations {
    GLint viewProjection, toLight, hasLight, lightColor, ambient, cameraPosition, mainTex, maskTex, texture,
        softDisc;
    explicit Locations(const GlShaderProgram& program)
        : viewProjection(program.UniformLocation("uViewProjection")),
          toLight(program.UniformLocation("uToLight")),
          hasLight(program.UniformLocation("uLit")),
          lightColor(program.UniformLocation("uLightColor")),
          ambient(program.UniformLocation("uAmbient")),
          cameraPosition(program.UniformLocation("uCameraPosition")),
          mainTex(program.UniformLocation("uMainTex")),
          maskTex(program.UniformLocation("uMaskTex")),
          texture(program.UniformLocation("uTexture")),
          softDisc(program.UniformLocation("uSoftDisc")) {}
};

SceneRenderer::SceneRenderer() : _frame(std::make_unique<FrameState>()) {
    _programs[LitPass] = std::make_unique<GlShaderProgram>("Scene Lit", litVertex, litFragment);
    _programs[LitTexturedPass] = std::make_unique<GlShaderProgram>(
        "Scene Lit Textured", litVertex, std::string("#define TEXTURED\n") + litFragment);
    _programs[LitEvenPass] =
        std::make_unique<GlShaderProgram>("Scene Lit Even", std::string("#define EVEN_ALBEDO\n") + litVertex,
                                          std::string("#define EVEN_ALBEDO\n") + litFragment);
    _programs[UnlitPass] = std::make_unique<GlShaderProgram>("Scene Unlit", unlitVertex, unlitFragment);
    _programs[DepthPass] = std::make_unique<GlShaderProgram>("Scene Depth", depthVertex, depthFragment);
    _programs[BoxPass] = std::make_unique<GlShaderProgram>("Scene Box Test", boxVertex, depthFragment);
    glGenVertexArrays(1, &_immediateArray);
    glGenBuffers(1, &_immediateBuffer);
    glBindVertexArray(_immediateArray);
    glBindBuffer(GL_ARRAY_BUFFER, _immediateBuffer);
    const GLsizei stride = unlitFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    glGenBuffers(1, &_instanceBuffer);
}

SceneRenderer::~SceneRenderer() {
    if (!_queries.empty()) glDeleteQueries(static_cast<GLsizei>(_queries.size()), _queries.data());
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_immediateBuffer);
    glDeleteVertexArrays(1, &_immediateArray);
}

bool SceneRenderer::valid() const {
    bool all = true;
    for (const auto& program : _programs) all = program->valid() && all;
    return all;
}

void SceneRenderer::BuildAllPrograms() const {
    for (const auto& program : _programs) program->Build();
}

int SceneRenderer::builtPrograms() const {
    return static_cast<int>(std::count_if(_programs.begin(), _programs.end(),
                                          [](const auto& program) { return program->built(); }));
}

void SceneRenderer::Collect(const Camera& camera, const Matrix4x4& view, std::vector<DrawItem>& opaque,
                            std::vector<DrawItem>& transparent) {
    auto viewDepth = [&](const Vector3& world) { return -view.MultiplyPoint3x4(world).z; };
    for (GameObject* root : camera.gameObject().scene().rootObjects()) {
        for (Renderer* renderer : root->GetComponentsInChildren<Renderer>()) {
            if (!renderer->enabled()) continue;
            if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer)) {
                if (sprite->sprite == nullptr) continue;
                DrawItem item;
                item.kind = DrawItem::Kind::Sprite;
                item.source = sprite;
                item.queue = Material::transparentQueue;
                item.order = sprite->sortingOrder;
                item.depth = viewDepth(sprite->transform().position());
                transparent.push_back(item);
                continue;
            }
            const Mesh* mesh = nullptr;
            if (auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer)) {
                mesh = meshRenderer->mesh();
            } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) {
                mesh = skinned->sharedMesh();
            }
            if (mesh == nullptr) continue;
            DrawItem item;
            item.source = renderer;
            item.tree = root;
            item.bounds = renderer->bounds();
            item.boundsHold = dynamic_cast<SkinnedMeshRenderer*>(renderer) == nullptr;
            item.mesh = mesh;
            item.order = renderer->sortingOrder;
            item.depth = viewDepth(item.bounds.center);
            // Slot i draws submesh i. Slots past the last submesh draw it again, as extra passes over it,
            // but only when transparent (a highlight): an opaque pass would just hide the one below.
            const auto& slots = renderer->sharedMaterials();
            const int subMeshes = mesh->subMeshCount();
            for (int i = 0; i < std::max(static_cast<int>(slots.size()), 1); ++i) {
                const Material* material =
                    i < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(i)] : nullptr;
                if (material == nullptr) {
                    if (i > 0) continue;
                    material = &DefaultMaterial();
                }
                if (i >= subMeshes && !material->transparent()) continue;
                item.subMesh = std::min(i, subMeshes - 1);
                if (mesh->GetSubMesh(item.subMesh).indexCount == 0) continue;
                item.material = material;
                item.queue = material->renderQueue;
                (material->transparent() ? transparent : opaque).push_back(item);
            }
        }
        for (ParticleSystem* system : root->GetComponentsInChildren<ParticleSystem>()) {
            if (!system->enabled() || system->particleCount() == 0) continue;
            DrawItem item;
            item.kind = DrawItem::Kind::Particles;
            item.source = system;
            item.queue = Material::transparentQueue;
            item.depth = viewDepth(system->transform().position());
            transparent.push_back(item);
        }
    }
    // A large tree keeps its surfaces together in depth, and an opaque batch is drawn where its nearest
    // renderer is: one shared with another large tree would pull the far tree's surfaces in front of the
    // near one's (a client's room behind the face, drawn first and then covered, with nothing to show for
    // it). Small trees and loose objects share across trees.
    std::unordered_map<const GameObject*, int> surfaces;
    for (const DrawItem& item : opaque) ++surfaces[item.tree];
    for (DrawItem& item : opaque) {
        if (surfaces[item.tree] < largeTree) item.tree = nullptr;
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth < b.depth;
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
}

void SceneRenderer::Render(const Camera& camera, int viewportWidth, int viewportHeight) {
    _drawCalls = 0;
    glViewport(0, 0, std::max(viewportWidth, 1), std::max(viewportHeight, 1));
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    // Opaque alpha so that screenshots of the frame are opaque too.
    const Color background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    ++_frameNumber;
    FrameState& frame = *_frame;
    frame = FrameState();
    frame.view = camera.worldToCameraMatrix();
    frame.viewProjection = camera.projectionMatrix() * frame.view;
    frame.cameraPosition = camera.transform().position();
    frame.cameraRight = Vector3(frame.view.m00, frame.view.m01, frame.view.m02);
    frame.cameraUp = Vector3(frame.view.m10, frame.view.m11, frame.view.m12);
    for (const Light* light : Light::allLights()) {
        if (light->type != LightType::Directional) continue;
        frame.lightColor = light->color * light->intensity;
        frame.lightDirection = light->transform().forward();
        break;
    }
    frame.ambient = RenderSettings::ambientLight * RenderSettings::ambientIntensity;

    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    Collect(camera, frame.view, opaque, transparent);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    auto overlays = std::stable_partition(opaque.begin(), opaque.end(), [](const DrawItem& item) {
        return item.queue < Material::overlayQueue;
    });
    DrawOpaque(opaque.begin(), overlays, camera, frame);

    glDepthMask(GL_FALSE);
    SetStraightAlphaBlend();
    // Back to front: only neighbours in that order may share a draw.
    for (auto it = transparent.begin(); it != transparent.end();) {
        switch (it->kind) {
            case DrawItem::Kind::Mesh: {
                auto run = std::find_if(it, transparent.end(), [](const DrawItem& item) {
                    return item.kind != DrawItem::Kind::Mesh;
                });
                DrawMeshes(it, run, true);
                it = run;
                continue;
            }
            case DrawItem::Kind::Sprite:
                DrawSprite(*it);
                break;
            case DrawItem::Kind::Particles:
                DrawParticles(*it, frame);
                break;
        }
        ++it;
    }

    // Overlays over the finished picture: the depth of the rest forgotten but for the surfaces that mask
    // them, laid down again as depth only, so that an overlay goes behind those and over the rest.
    if (overlays != opaque.end()) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glClear(GL_DEPTH_BUFFER_BIT);
        auto masked = std::stable_partition(overlays, opaque.end(), [](const DrawItem& item) {
            return item.queue >= Material::unmaskedOverlayQueue;
        });
        DrawMeshes(overlays, masked, false);
        // The masks' depth matters only where a masked overlay can land: the rest of the screen is left
        // out of the re-lay.
        int area[4];
        if (masked != opaque.end() &&
            ScreenArea(masked, opaque.end(), frame, viewportWidth, viewportHeight, area)) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(area[0], area[1], area[2], area[3]);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            // A mask whose box falls outside that rectangle would only be clipped away, vertex by vertex.
            std::vector<DrawItem> masks;
            for (auto it = opaque.begin(); it != overlays; ++it) {
                int own[4];
                if (!it->material->masksOverlays ||
                    !ScreenArea(it, std::next(it), frame, viewportWidth, viewportHeight, own))
                    continue;
                if (own[0] < area[0] + area[2] && area[0] < own[0] + own[2] && own[1] < area[1] + area[3] &&
                    area[1] < own[1] + own[3])
                    masks.push_back(*it);
            }
            DrawMeshes(masks.begin(), masks.end(), false, true);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDisable(GL_SCISSOR_TEST);
        }
        DrawMeshes(masked, opaque.end(), false);
    }

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
    _meshes.Prune();
    _textures.Prune();
}

const GlShaderProgram* SceneRenderer::UsePass(Pass pass) {
    const GlShaderProgram& program = *_programs[pass];
    if (!program.valid()) return nullptr;
    program.Use();
    if (_uniformsOfFrame[pass] != _frameNumber) {
        SetFrameUniforms(pass);
        _uniformsOfFrame[pass] = _frameNumber;
    }
    return &program;
}

void SceneRenderer::SetFrameUniforms(Pass pass) {
    if (!_locations[pass]) _locations[pass] = std::make_unique<Locations>(*_programs[pass]);
    const Locations& at = *_locations[pass];
    const FrameState& frame = *_frame;
    const bool lit = frame.lightDirection.sqrMagnitude() > 1.0e-8f;
    const Vector3 toLight = lit ? -frame.lightDirection.normalized() : Vector3::zero;
    SetMatrix(at.viewProjection, frame.viewProjection);
    glUniform3f(at.toLight, toLight.x, toLight.y, toLight.z);
    glUniform1i(at.hasLight, lit ? 1 : 0);
    glUniform3f(at.lightColor, frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
    glUniform3f(at.ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
    glUniform3f(at.cameraPosition, frame.cameraPosition.x, frame.cameraPosition.y, frame.cameraPosition.z);
    glUniform1i(at.mainTex, 0);
    glUniform1i(at.maskTex, 1);
    glUniform1i(at.texture, 0);
}

struct SceneRenderer::Batch {
    const GlMeshCache::Entry* entry;
    const GameObject* tree;
    int subMesh;
    GLuint mainTex;
    GLuint maskTex;
    bool mirrored;
    std::vector<float> instances;
    // What each of its renderers covers; boundsHold false when one of them is skinned and may leave it.
    std::vector<Bounds> parts;
    bool boundsHold;

    Key key() const { return {entry, tree, subMesh, mainTex, maskTex, mirrored}; }
};

bool SceneRenderer::Key::operator==(const Key& other) const {
    return entry == other.entry && tree == other.tree && subMesh == other.subMesh && mainTex == other.mainTex &&
           maskTex == other.maskTex && mirrored == other.mirrored;
}

size_t SceneRenderer::KeyHash::operator()(const Key& key) const {
    size_t h = std::hash<const void*>()(key.entry);
    for (size_t part : {std::hash<const void*>()(key.tree), static_cast<size_t>(key.subMesh),
                        static_cast<size_t>(key.mainTex), static_cast<size_t>(key.maskTex),
                        static_cast<size_t>(key.mirrored)})
        h = h * 1000003u ^ part;
    return h;
}

std::vector<SceneRenderer::Batch> SceneRenderer::Batches(std::vector<DrawItem>::iterator begin,
                                                         std::vector<DrawItem>::iterator end, bool neighboursOnly) {
    std::vector<Batch> batches;
    for (auto it = begin; it != end; ++it) {
        const GlMeshCache::Entry* entry = _meshes.Bind(*it->mesh);
        if (entry == nullptr || it->subMesh >= static_cast<int>(entry->subMeshes.size())) continue;
        const Material& material = *it->material;
        const Matrix4x4& model = it->source->transform().localToWorldMatrix();
        const bool mirrored = model.determinant() < 0.0f;
        const GLuint mainTex = _textures.Get(material.GetTexture("_MainTex"));
        const GLuint maskTex = _textures.Get(material.GetTexture("_MaskTex"));
        auto same = [&](const Batch& b) {
            return b.entry == entry && b.tree == it->tree && b.subMesh == it->subMesh && b.mainTex == mainTex &&
                   b.maskTex == maskTex && b.mirrored == mirrored;
        };
        // Opaque surfaces behind the depth test look the same in any order, so a batch takes every
        // renderer of its kind and is drawn where its nearest one was.
        Batch* batch = nullptr;
        if (neighboursOnly) {
            if (!batches.empty() && same(batches.back())) batch = &batches.back();
        } else {
            auto found = std::find_if(batches.begin(), batches.end(), same);
            if (found != batches.end()) batch = &*found;
        }
        if (batch == nullptr) {
            batch = &batches.emplace_back(
                Batch{entry, it->tree, it->subMesh, mainTex, maskTex, mirrored, {}, {}, true});
        }
        batch->parts.push_back(it->bounds);
        batch->boundsHold = batch->boundsHold && it->boundsHold;
        const Matrix4x4 normal = model.inverse().transpose();
        const Color tint = ColorOr(material, "_Color", Color::white);
        const Color emission = ColorOr(material, "_EmissionColor", Color::black);
        const float gloss = FloatOr(material, "_Glossiness", 0.5f);
        std::vector<float>& out = batch->instances;
        const float* m = &model.m00;
        out.insert(out.end(), m, m + 16);
        out.insert(out.end(), {normal.m00, normal.m10, normal.m20, normal.m01, normal.m11, normal.m21,
                               normal.m02, normal.m12, normal.m22});
        out.insert(out.end(), {tint.r, tint.g, tint.b, tint.a, emission.r, emission.g, emission.b, gloss});
    }
    return batches;
}

void SceneRenderer::DrawMeshes(std::vector<DrawItem>::iterator begin, std::vector<DrawItem>::iterator end,
                               bool neighboursOnly, bool depthOnly) {
    for (const Batch& batch : Batches(begin, end, neighboursOnly)) DrawBatch(batch, depthOnly);
}

void SceneRenderer::DrawBatch(const Batch& batch, bool depthOnly) {
    const bool textured = batch.mainTex != _textures.white() || batch.maskTex != _textures.white();
    const Pass pass = depthOnly                 ? DepthPass
                      : textured                ? LitTexturedPass
                      : batch.entry->evenColour ? LitEvenPass
                                                : LitPass;
    if (UsePass(pass) == nullptr) return;
    // A mirrored transform turns the clockwise front faces around.
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, batch.maskTex);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch.mainTex);
    glBindVertexArray(batch.entry->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(float)),
                 batch.instances.data(), GL_STREAM_DRAW);
    const GLsizei stride = instanceFloats * sizeof(float);
    const int widths[] = {4, 4, 4, 4, 3, 3, 3, 4, 4};
    int offset = 0;
    for (GLuint i = 0; i < 9; ++i) {
        const GLuint attribute = firstInstanceAttribute + i;
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, widths[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(offset) * sizeof(float)));
        glVertexAttribDivisor(attribute, 1);
        offset += widths[i];
    }
    const Mesh::SubMesh run = batch.entry->subMeshes[static_cast<size_t>(batch.subMesh)];
    glDrawElementsInstanced(GL_TRIANGLES, run.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(run.indexStart) * sizeof(GLuint)),
                            static_cast<GLsizei>(batch.instances.size() / instanceFloats));
    ++_drawCalls;
}

GLuint SceneRenderer::NextQuery() {
    if (_queriesUsed == _queries.size()) {
        _queries.push_back(0);
        glGenQueries(1, &_queries.back());
    }
    return _queries[_queriesUsed++];
}

void SceneRenderer::DrawOpaque(std::vector<DrawItem>::iterator begin, std::vector<DrawItem>::iterator end,
                               const Camera& camera, const FrameState& frame) {
    // Last frame's draws are done by now: a batch of which not one pixel passed the depth test then is
    // held back this time, until the rest is drawn and its box can be tested against them.
    std::unordered_set<Key, KeyHash> hidden = std::move(_hidden);
    _hidden.clear();
    for (const auto& [key, query] : _watched) {
        GLuint passed = 1;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &passed);
        if (passed == 0) hidden.insert(key);
    }
    _watched.clear();
    _queriesUsed = 0;

    const std::vector<Batch> batches = Batches(begin, end, false);
    const bool testable = !camera.orthographic;
    auto drawWatched = [&](const Batch& batch) {
        if (!testable || !batch.boundsHold) {
            DrawBatch(batch);
            return;
        }
        const GLuint query = NextQuery();
        glBeginQuery(GL_ANY_SAMPLES_PASSED, query);
        DrawBatch(batch);
        glEndQuery(GL_ANY_SAMPLES_PASSED);
        _watched.emplace_back(batch.key(), query);
    };
    std::vector<const Batch*> held;
    for (const Batch& batch : batches) {
        if (testable && batch.boundsHold && hidden.count(batch.key()) != 0) {
            held.push_back(&batch);
        } else {
            drawWatched(batch);
        }
    }
    if (held.empty()) return;

    // The boxes of each held batch's renderers, as far as the camera can see them, in one draw that
    // writes nothing. The camera is outside every box (each starts past the near plane), so whatever of a
    // box shows, shows through its near faces: the far ones are culled, which halves the pixels tested.
    std::vector<GLuint> tests(held.size(), 0);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (size_t i = 0; i < held.size(); ++i) {
        _immediate.clear();
        for (const Bounds& part : held[i]->parts) {
            Vector3 box[8];
            if (!InViewBox(part, camera, frame, box)) continue;
            for (const auto& face : faces) {
                const Vector3 quad[4] = {box[face[0]], box[face[1]], box[face[2]], box[face[3]]};
                PushQuad(_immediate, quad, uvs, Color::white);
            }
        }
        if (_immediate.empty()) continue;
        tests[i] = NextQuery();
        glBeginQuery(GL_ANY_SAMPLES_PASSED, tests[i]);
        DrawBoxTest();
        glEndQuery(GL_ANY_SAMPLES_PASSED);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    for (size_t i = 0; i < held.size(); ++i) {
        GLuint passed = 0;
        if (tests[i] != 0) glGetQueryObjectuiv(tests[i], GL_QUERY_RESULT, &passed);
        if (passed != 0) {
            drawWatched(*held[i]);
        } else {
            _hidden.insert(held[i]->key());
        }
    }
}

bool SceneRenderer::InViewBox(const Bounds& bounds, const Camera& camera, const FrameState& frame,
                              Vector3 corners[8]) {
    // The box in the camera's space (looking down -z), a little larger so that a surface lying on an
    // occluder still passes.
    const Vector3 lo = bounds.min(), hi = bounds.max();
    Vector3 viewLo(INFINITY, INFINITY, INFINITY), viewHi(-INFINITY, -INFINITY, -INFINITY);
    for (int i = 0; i < 8; ++i) {
        const Vector3 p = frame.view.MultiplyPoint3x4(
            Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
        viewLo = Vector3::Min(viewLo, p);
        viewHi = Vector3::Max(viewHi, p);
    }
    const Vector3 margin = (viewHi - viewLo) * 0.01f + Vector3(1.0e-3f, 1.0e-3f, 1.0e-3f);
    viewLo = viewLo - margin;
    viewHi = viewHi + margin;
    // Distances ahead of the camera. Nothing nearer than where the box first enters the view can show,
    // so the box starts there: past the near plane, and past where it comes in over each edge of the view.
    float nearest = std::max(-viewHi.z, camera.nearClipPlane * 1.01f);
    const float farthest = std::min(-viewLo.z, camera.farClipPlane);
    const float tanY = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float tanX = tanY * camera.aspect();
    if (viewHi.y < 0.0f) nearest = std::max(nearest, -viewHi.y / tanY);
    if (viewLo.y > 0.0f) nearest = std::max(nearest, viewLo.y / tanY);
    if (viewHi.x < 0.0f) nearest = std::max(nearest, -viewHi.x / tanX);
    if (viewLo.x > 0.0f) nearest = std::max(nearest, viewLo.x / tanX);
    if (nearest >= farthest) return false;
    const Matrix4x4 toWorld = frame.view.inverse();
    for (int i = 0; i < 8; ++i) {
        corners[i] = toWorld.MultiplyPoint3x4(
            Vector3(i & 1 ? viewHi.x : viewLo.x, i & 2 ? viewHi.y : viewLo.y, i & 4 ? -nearest : -farthest));
    }
    return true;
}

void SceneRenderer::DrawSprite(const DrawItem& item) {
    const auto& renderer = static_cast<const SpriteRenderer&>(*item.source);
    const Sprite& sprite = *renderer.sprite;
    Vector2 size = sprite.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    float left = -sprite.pivot.x * size.x;
    float bottom = -sprite.pivot.y * size.y;
    const Transform& t = renderer.transform();
    const Vector3 corners[4] = {t.TransformPoint({left, bottom, 0.0f}),
                                t.TransformPoint({left, bottom + size.y, 0.0f}),
                                t.TransformPoint({left + size.x, bottom + size.y, 0.0f}),
                                t.TransformPoint({left + size.x, bottom, 0.0f})};
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    if (sprite.texture != nullptr && sprite.texture->width() > 0 && sprite.texture->height() > 0) {
        float w = static_cast<float>(sprite.texture->width());
        float h = static_cast<float>(sprite.texture->height());
        u0 = sprite.rect.x / w;
        v0 = sprite.rect.y / h;
        u1 = sprite.rect.xMax() / w;
        v1 = sprite.rect.yMax() / h;
    }
    // Flipping mirrors the picture in place; the pivot stays where it was.
    if (renderer.flipX) std::swap(u0, u1);
    if (renderer.flipY) std::swap(v0, v1);
    const Vector2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    _immediate.clear();
    PushQuad(_immediate, corners, uvs, renderer.color);
    DrawImmediate(_textures.Get(sprite.texture), false);
}

void SceneRenderer::DrawParticles(const DrawItem& item, const FrameState& frame) {
    const auto& system = static_cast<const ParticleSystem&>(*item.source);
    const Transform& t = system.transform();
    Vector3 scale = t.lossyScale();
    float sizeScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});

    struct Placed {
        Vector3 position;
        float depth;
        const Particle* particle;
    };
    std::vector<Placed> placed;
    placed.reserve(system.particles().size());
    for (const Particle& p : system.particles()) {
        Vector3 world = t.TransformPoint(p.position);
        placed.push_back({world, -frame.view.MultiplyPoint3x4(world).z, &p});
    }
    if (particleBlend == ParticleBlend::Alpha) {
        std::stable_sort(placed.begin(), placed.end(),
                         [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
    }
    _immediate.clear();
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Placed& p : placed) {
        float half = 0.5f * p.particle->size * sizeScale;
        Vector3 right = frame.cameraRight * half;
        Vector3 up = frame.cameraUp * half;
        const Vector3 corners[4] = {p.position - right - up, p.position - right + up, p.position + right + up,
                                    p.position + right - up};
        PushQuad(_immediate, corners, uvs, p.particle->color);
    }
    if (particleBlend == ParticleBlend::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    DrawImmediate(_textures.white(), true);
    if (particleBlend == ParticleBlend::Additive) SetStraightAlphaBlend();
}

void SceneRenderer::DrawBoxTest() {
    if (_immediate.empty()) return;
    // The quads wind counter-clockwise seen from outside their box, whatever the scene's own handedness:
    // their corners are made in the camera's space.
    if (UsePass(BoxPass) == nullptr) return;
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(_immediateArray);
    glBindBuffer(GL_ARRAY_BUFFER, _immediateBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_immediate.size() * sizeof(float)),
                 _immediate.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_immediate.size() / unlitFloats));
    ++_drawCalls;
}

bool SceneRenderer::ScreenArea(std::vector<DrawItem>::iterator begin, std::vector<DrawItem>::iterator end,
                               const FrameState& frame, int viewportWidth, int viewportHeight, int area[4]) {
    const float width = static_cast<float>(std::max(viewportWidth, 1));
    const float height = static_cast<float>(std::max(viewportHeight, 1));
    float left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
    bool whole = false;
    for (auto it = begin; it != end && !whole; ++it) {
        // A skinned surface may leave its box, and a box reaching behind the camera has no screen rectangle.
        if (!it->boundsHold) {
            whole = true;
            break;
        }
        const Vector3 lo = it->bounds.min(), hi = it->bounds.max();
        for (int i = 0; i < 8; ++i) {
            const Vector4 clip = frame.viewProjection *
                                 Vector4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
            if (clip.w < 1.0e-4f) {
                whole = true;
                break;
            }
            const float x = (clip.x / clip.w * 0.5f + 0.5f) * width;
            const float y = (clip.y / clip.w * 0.5f + 0.5f) * height;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    if (whole) {
        left = bottom = 0.0f;
        right = width;
        top = height;
    }
    // A pixel's worth of margin on each side for the rasteriser's rounding.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(bottom)) - 1);
    const int x1 = std::min(static_cast<int>(width), static_cast<int>(std::ceil(right)) + 1);
    const int y1 = std::min(static_cast<int>(height), static_cast<int>(std::ceil(top)) + 1);
    if (x1 <= x0 || y1 <= y0) return false;
    area[0] = x0;
    area[1] = y0;
    area[2] = x1 - x0;
    area[3] = y1 - y0;
    return true;
}

void SceneRenderer::DrawImmediate(GLuint texture, bool softDisc) {
    if (_immediate.empty()) return;
    if (UsePass(UnlitPass) == nullptr) return;
    glDisable(GL_CULL_FACE);
    glUniform1i(_locations[UnlitPass]->softDisc, softDisc ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(_immediateArray);
    glBindBuffer(GL_ARRAY_BUFFER, _immediateBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_immediate.size() * sizeof(float)),
                 _immediate.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_immediate.size() / unlitFloats));
    glEnable(GL_CULL_FACE);
    ++_drawCalls;
}
