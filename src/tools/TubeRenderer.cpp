/*
 * Turns a path of points into a tube mesh: one ring of vertices around each point, joined to the
 * next ring by triangles. SetPoints does the work each time the path moves, first finding a
 * direction for every point and then placing the rings. Rebuild sizes the buffers and lays out the
 * triangles only when the number of points or sides has changed; otherwise the vertex data is
 * overwritten in place. The mesh and renderer are made on first need, so calls may come before
 * Awake.
 */
#include "tools/TubeRenderer.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace {

// The mesh hands out its buffers read-only; writing them in place is what keeps a tube that moves every
// frame from reallocating them. The mesh is ours and not const, so this is sound.
template <class T>
std::vector<T>& Writable(const std::vector<T>& buffer) {
    return const_cast<std::vector<T>&>(buffer);
}

}  // namespace

void TubeRenderer::Awake() {
    EnsureParts();
}

void TubeRenderer::EnsureParts() {
    if (_mesh != nullptr) return;
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr) filter = &gameObject().AddComponent<MeshFilter>();
    _mesh = std::make_shared<Mesh>("Tube");
    filter->SetSharedMesh(_mesh);
    _renderer = GetComponent<MeshRenderer>();
    if (_renderer == nullptr) _renderer = &gameObject().AddComponent<MeshRenderer>();
}

void TubeRenderer::SetSides(int sides) {
    if (sides < 3) {
        Log::Error(fmt::format("TubeRenderer '{}' cannot draw a tube of {} sides", name(), sides));
        return;
    }
    _sides = sides;
}

void TubeRenderer::UpdateMaterial(Material* material) {
    EnsureParts();
    _renderer->SetSharedMaterial(material);
}

void TubeRenderer::ToggleRendering(bool shouldRender) {
    EnsureParts();
    _renderer->SetEnabled(shouldRender);
}

bool TubeRenderer::rendering() const {
    return _renderer != nullptr && _renderer->enabled();
}

// Needs a count of at least 2, as SetPoints ensures: count - 1 is unsigned and would wrap round at
// 0.
void TubeRenderer::Rebuild(size_t count) {
    // The first corner of a ring is repeated at its end, so that the texture can run from 0 to 1
    // around the tube: 12 sides take 13 vertices.
    const size_t ring = static_cast<size_t>(_sides) + 1;
    _mesh->Clear();
    _mesh->SetVertices(std::vector<Vector3>(count * ring));
    _mesh->SetNormals(std::vector<Vector3>(count * ring, Vector3::up));
    _mesh->SetUVs(std::vector<Vector2>(count * ring));
    _mesh->SetColors(std::vector<Color>(count * ring, Color::white));
    std::vector<int> triangles;
    triangles.reserve((count - 1) * static_cast<size_t>(_sides) * 6);
    for (size_t k = 0; k + 1 < count; ++k) {
        for (int j = 0; j < _sides; ++j) {
            // With 12 sides, k = 1 and j = 0 give a = 13 and b = 14 on this ring, c = 26 and d =
            // 27 on the next.
            const int a = static_cast<int>(k * ring) + j;
            const int b = a + 1;
            const int c = a + static_cast<int>(ring);
            const int d = c + 1;
            // Clockwise seen from outside, with the rings running along the path.
            triangles.insert(triangles.end(), {a, b, d, a, d, c});
        }
    }
    _mesh->SetTriangles(std::move(triangles));
    _tangents.assign(count, Vector3::up);
    _builtPoints = count;
    _builtSides = _sides;
}

void TubeRenderer::SetPoints(const std::vector<Vector3>& points, float radius, const Color& col) {
    EnsureParts();
    const size_t count = points.size();
    if (count < 2) {
        if (_builtPoints != 0) {
            _mesh->Clear();
            // Clear has emptied the buffers, so forgetting the count makes the next real path
            // rebuild them before it writes.
            _builtPoints = 0;
        }
        return;
    }
    if (count != _builtPoints || _sides != _builtSides) Rebuild(count);

    // A repeated point has no direction of its own: it borrows its neighbour's, or the last one known.
    Vector3 last = Vector3::up;
    for (size_t k = 0; k < count; ++k) {
        const Vector3 in = k > 0 ? (points[k] - points[k - 1]).normalized() : Vector3::zero;
        const Vector3 out = k + 1 < count ? (points[k + 1] - points[k]).normalized() : Vector3::zero;
        Vector3 tangent = (in + out).normalized();
        // The sum is also zero where the path turns straight back on itself; the way out wins
        // there.
        if (tangent == Vector3::zero) tangent = out != Vector3::zero ? out : in;
        if (tangent == Vector3::zero) tangent = last;
        _tangents[k] = tangent;
        last = tangent;
    }

    std::vector<Vector3>& vertices = Writable(_mesh->vertices());
    std::vector<Vector3>& normals = Writable(_mesh->normals());
    std::vector<Vector2>& uv = Writable(_mesh->uv());
    std::vector<Color>& colors = Writable(_mesh->colors());
    const size_t ring = static_cast<size_t>(_sides) + 1;
    // Up is nearly parallel to a steep tangent and would give almost no cross product, so right
    // takes over there. The length does not matter, as the loop normalises it.
    Vector3 normal =
        Vector3::Cross(_tangents[0], Mathf::Abs(_tangents[0].y) < 0.9f ? Vector3::up : Vector3::right);
    float along = 0;
    for (size_t k = 0; k < count; ++k) {
        if (k > 0) along += Vector3::Distance(points[k], points[k - 1]);
        const Vector3& t = _tangents[k];
        // Carrying the previous ring's normal along keeps the tube from twisting.
        Vector3 carried = Vector3::ProjectOnPlane(normal, t).normalized();
        // Nothing is left when the old normal lies along the new tangent. Right and forward cannot
        // both be parallel to t, so one of them gives a normal.
        if (carried == Vector3::zero) carried = Vector3::Cross(t, Vector3::right).normalized();
        if (carried == Vector3::zero) carried = Vector3::Cross(t, Vector3::forward).normalized();
        normal = carried;
        const Vector3 binormal = Vector3::Cross(t, normal);
        for (int j = 0; j <= _sides; ++j) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(_sides);
            const Vector3 outward = normal * Mathf::Cos(phi) + binormal * Mathf::Sin(phi);
            const size_t index = k * ring + static_cast<size_t>(j);
            vertices[index] = points[k] + outward * radius;
            normals[index] = outward;
            uv[index] = {static_cast<float>(j) / static_cast<float>(_sides), along};
            colors[index] = col;
        }
    }
    // Writing in place goes past the mesh's setters, so the bounds and the changed mark are
    // brought up to date here.
    _mesh->RecalculateBounds();
    _mesh->MarkModified();
}
