#include "platform/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

const char* const litVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Half-Lambert keeps the shadow side readable; the highlight and rim are kept small so that surfaces
// read as soft glazed toys rather than plastic.
const char* const litFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform sampler2D uMaskTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uGlossiness;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 albedo = texture(uMainTex, vUv) * texture(uMaskTex, vUv) * uColor * vColor;
    vec3 toCamera = normalize(uCameraPosition - vWorldPosition);
    vec3 n = dot(vNormal, vNormal) > 1.0e-8 ? normalize(vNormal) : toCamera;
    vec3 toLight = dot(uLightDirection, uLightDirection) > 1.0e-8 ? -normalize(uLightDirection) : n;
    float facing = dot(n, toLight);
    float wrap = facing * 0.5 + 0.5;
    float diffuse = wrap * wrap;
    float gloss = clamp(uGlossiness, 0.0, 1.0);
    float shininess = mix(6.0, 90.0, gloss * gloss);
    vec3 halfway = normalize(toLight + toCamera);
    float specular = pow(max(dot(n, halfway), 0.0), shininess) * gloss * 0.55 * smoothstep(0.0, 0.25, facing);
    float fresnel = pow(1.0 - max(dot(n, toCamera), 0.0), 3.0);
    vec3 rim = fresnel * 0.6 * uAmbient;
    vec3 color = albedo.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * specular + rim + uEmission;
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

constexpr int unlitFloats = 9;  // position 3, uv 2, colour 4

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

// Looked up once: the draw loop sets them for every mesh.
struct SceneRenderer::Locations {
    GLint model, normalMatrix, viewProjection, color, emission, glossiness, lightDirection, lightColor,
        ambient, cameraPosition, mainTex, maskTex;
    GLint unlitViewProjection, softDisc, texture;

    Locations(const GlShaderProgram& lit, const GlShaderProgram& unlit)
        : model(lit.UniformLocation("uModel")),
          normalMatrix(lit.UniformLocation("uNormalMatrix")),
          viewProjection(lit.UniformLocation("uViewProjection")),
          color(lit.UniformLocation("uColor")),
          emission(lit.UniformLocation("uEmission")),
          glossiness(lit.UniformLocation("uGlossiness")),
          lightDirection(lit.UniformLocation("uLightDirection")),
          lightColor(lit.UniformLocation("uLightColor")),
          ambient(lit.UniformLocation("uAmbient")),
          cameraPosition(lit.UniformLocation("uCameraPosition")),
          mainTex(lit.UniformLocation("uMainTex")),
          maskTex(lit.UniformLocation("uMaskTex")),
          unlitViewProjection(unlit.UniformLocation("uViewProjection")),
          softDisc(unlit.UniformLocation("uSoftDisc")),
          texture(unlit.UniformLocation("uTexture")) {}
};

SceneRenderer::SceneRenderer() {
    _lit = std::make_unique<GlShaderProgram>("Scene Lit", litVertex, litFragment);
    _unlit = std::make_unique<GlShaderProgram>("Scene Unlit", unlitVertex, unlitFragment);
    _locations = std::make_unique<Locations>(*_lit, *_unlit);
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
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &_immediateBuffer);
    glDeleteVertexArrays(1, &_immediateArray);
}

bool SceneRenderer::valid() const {
    return _lit->valid() && _unlit->valid();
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
            item.mesh = mesh;
            item.order = renderer->sortingOrder;
            item.depth = viewDepth(renderer->bounds().center);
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
    if (!valid()) return;

    FrameState frame;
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

    SetFrameUniforms(frame);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    auto overlays = std::stable_partition(opaque.begin(), opaque.end(), [](const DrawItem& item) {
        return item.queue < Material::overlayQueue;
    });
    for (auto it = opaque.begin(); it != overlays; ++it) DrawMesh(*it);

    glDepthMask(GL_FALSE);
    SetStraightAlphaBlend();
    for (const DrawItem& item : transparent) {
        switch (item.kind) {
            case DrawItem::Kind::Mesh:
                DrawMesh(item);
                break;
            case DrawItem::Kind::Sprite:
                DrawSprite(item);
                break;
            case DrawItem::Kind::Particles:
                DrawParticles(item, frame);
                break;
        }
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
        for (auto it = overlays; it != masked; ++it) DrawMesh(*it);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        for (auto it = opaque.begin(); it != overlays; ++it) {
            if (it->material->masksOverlays) DrawMesh(*it);
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        for (auto it = masked; it != opaque.end(); ++it) DrawMesh(*it);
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

void SceneRenderer::SetFrameUniforms(const FrameState& frame) {
    const Locations& at = *_locations;
    _lit->Use();
    SetMatrix(at.viewProjection, frame.viewProjection);
    glUniform3f(at.lightDirection, frame.lightDirection.x, frame.lightDirection.y, frame.lightDirection.z);
    glUniform3f(at.lightColor, frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
    glUniform3f(at.ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
    glUniform3f(at.cameraPosition, frame.cameraPosition.x, frame.cameraPosition.y, frame.cameraPosition.z);
    glUniform1i(at.mainTex, 0);
    glUniform1i(at.maskTex, 1);
    _unlit->Use();
    SetMatrix(at.unlitViewProjection, frame.viewProjection);
    glUniform1i(at.texture, 0);
}

void SceneRenderer::DrawMesh(const DrawItem& item) {
    const GlMeshCache::Entry* entry = _meshes.Bind(*item.mesh);
    if (entry == nullptr) return;
    const Locations& at = *_locations;
    const Material& material = *item.material;
    const Matrix4x4& model = item.source->transform().localToWorldMatrix();
    // A mirrored transform turns the clockwise front faces around.
    glFrontFace(model.determinant() < 0.0f ? GL_CCW : GL_CW);

    _lit->Use();
    SetMatrix(at.model, model);
    SetMatrix(at.normalMatrix, model.inverse().transpose());
    Color tint = ColorOr(material, "_Color", Color::white);
    Color emission = ColorOr(material, "_EmissionColor", Color::black);
    glUniform4f(at.color, tint.r, tint.g, tint.b, tint.a);
    glUniform3f(at.emission, emission.r, emission.g, emission.b);
    glUniform1f(at.glossiness, FloatOr(material, "_Glossiness", 0.5f));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _textures.Get(material.GetTexture("_MaskTex")));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _textures.Get(material.GetTexture("_MainTex")));

    if (item.subMesh >= static_cast<int>(entry->subMeshes.size())) return;
    const Mesh::SubMesh run = entry->subMeshes[static_cast<size_t>(item.subMesh)];
    glBindVertexArray(entry->vertexArray);
    glDrawElements(GL_TRIANGLES, run.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(run.indexStart) * sizeof(GLuint)));
    ++_drawCalls;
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

void SceneRenderer::DrawImmediate(GLuint texture, bool softDisc) {
    if (_immediate.empty()) return;
    glDisable(GL_CULL_FACE);
    _unlit->Use();
    glUniform1i(_locations->softDisc, softDisc ? 1 : 0);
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
