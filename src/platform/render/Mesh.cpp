#include "platform/render/Mesh.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

bool Mesh::FitsVertexCount(size_t count, const char* what) const {
    if (count == 0 || count == _vertices.size()) return true;
    Log::Error(fmt::format("Mesh '{}' got {} {} for {} vertices", name, count, what, _vertices.size()));
    return false;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    if (_normals.size() != _vertices.size()) _normals.clear();
    if (_uv.size() != _vertices.size()) _uv.clear();
    if (_colors.size() != _vertices.size()) _colors.clear();
    for (int index : _triangles) {
        if (index >= static_cast<int>(_vertices.size())) {
            Log::Error(
                fmt::format("Mesh '{}' dropped its triangles: they point past the new vertices", name));
            _triangles.clear();
            break;
        }
    }
    RecalculateBounds();
    ++_version;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!FitsVertexCount(normals.size(), "normals")) return;
    _normals = std::move(normals);
    ++_version;
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    if (!FitsVertexCount(uv.size(), "uvs")) return;
    _uv = std::move(uv);
    ++_version;
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (!FitsVertexCount(colors.size(), "colors")) return;
    _colors = std::move(colors);
    ++_version;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error(
            fmt::format("Mesh '{}' got {} triangle indices, not a multiple of 3", name, triangles.size()));
        return;
    }
    for (int index : triangles) {
        if (index < 0 || index >= static_cast<int>(_vertices.size())) {
            Log::Error(fmt::format("Mesh '{}' got triangle index {} for {} vertices", name, index,
                                   _vertices.size()));
            return;
        }
    }
    _triangles = std::move(triangles);
    ++_version;
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _colors.clear();
    _triangles.clear();
    _bounds = Bounds();
    ++_version;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(_vertices.size(), Vector3::zero);
    for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        int a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
        // Unnormalised, so larger faces weigh more; clockwise winding gives the outward side.
        Vector3 face = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (Vector3& n : sums) n.Normalize();
    _normals = std::move(sums);
    ++_version;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    Vector3 lo = _vertices.front(), hi = _vertices.front();
    for (const Vector3& v : _vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds = Bounds::FromMinMax(lo, hi);
}
