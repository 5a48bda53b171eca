/*
 * Holds vertex data, triangle indices and submesh runs, and keeps them consistent with each other.
 * Setters check their input against the current vertices, so the vertices go in first; refused
 * input leaves the mesh as it was. The submesh runs lie back to back and cover the index list from
 * 0 to its end, so a change to one run moves those after it. Accepted changes raise the version,
 * but RecalculateBounds on its own does not.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/log/Log.h"

bool Mesh::FitsVertexCount(size_t count, const char* what) const {
    // Zero passes so that an empty array can clear the attribute.
    if (count == 0 || count == _vertices.size()) return true;
    Log::Error(fmt::format("Mesh '{}' got {} {} for {} vertices", name, count, what, _vertices.size()));
    return false;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    // Attributes survive when the count is unchanged, so moving 24 vertices keeps their uvs, and
    // also their old normals until those are set or recalculated. Going from 24 to 30 clears them.
    if (_normals.size() != _vertices.size()) _normals.clear();
    if (_uv.size() != _vertices.size()) _uv.clear();
    if (_colors.size() != _vertices.size()) _colors.clear();
    for (int index : _triangles) {
        // Only the upper end needs a check, since FitsTriangles let no negative index in.
        if (index >= static_cast<int>(_vertices.size())) {
            Log::Error(
                fmt::format("Mesh '{}' dropped its triangles: they point past the new vertices", name));
            _triangles.clear();
            // The submesh count falls back to one empty run, so no run points into the cleared
            // list.
            _subMeshes.assign(1, SubMesh{});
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

bool Mesh::FitsTriangles(const std::vector<int>& triangles) const {
    if (triangles.size() % 3 != 0) {
        Log::Error(
            fmt::format("Mesh '{}' got {} triangle indices, not a multiple of 3", name, triangles.size()));
        return false;
    }
    for (int index : triangles) {
        if (index < 0 || index >= static_cast<int>(_vertices.size())) {
            Log::Error(fmt::format("Mesh '{}' got triangle index {} for {} vertices", name, index,
                                   _vertices.size()));
            return false;
        }
    }
    return true;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (!FitsTriangles(triangles)) return;
    _triangles = std::move(triangles);
    // Earlier submeshes are gone after this, however many there were.
    _subMeshes.assign(1, SubMesh{0, static_cast<int>(_triangles.size())});
    ++_version;
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error(fmt::format("Mesh '{}' has no submesh {} of {}", name, subMesh, subMeshCount()));
        return;
    }
    if (!FitsTriangles(triangles)) return;
    // The reference stays valid to the end because _subMeshes is not resized here.
    SubMesh& run = _subMeshes[static_cast<size_t>(subMesh)];
    const auto start = _triangles.begin() + run.indexStart;
    _triangles.erase(start, start + run.indexCount);
    // begin() is taken again because the erase invalidated start.
    _triangles.insert(_triangles.begin() + run.indexStart, triangles.begin(), triangles.end());
    // Taken before indexCount is overwritten. With runs {0, 6} and {6, 3}, giving submesh 0 three
    // indices makes growth -3, and the second run then starts at 3.
    const int growth = static_cast<int>(triangles.size()) - run.indexCount;
    run.indexCount = static_cast<int>(triangles.size());
    for (size_t i = static_cast<size_t>(subMesh) + 1; i < _subMeshes.size(); ++i)
        _subMeshes[i].indexStart += growth;
    ++_version;
}

void Mesh::SetSubMeshCount(int count) {
    // There is at least one submesh, so a count of 0 or less keeps the first with its triangles.
    count = std::max(count, 1);
    if (count < subMeshCount()) {
        // The first dropped run starts where the kept ones end: with starts 0, 6 and 9, a count of
        // 1 cuts the indices to 6.
        _triangles.resize(static_cast<size_t>(_subMeshes[static_cast<size_t>(count)].indexStart));
        _subMeshes.resize(static_cast<size_t>(count));
    }
    while (subMeshCount() < count) _subMeshes.push_back(SubMesh{static_cast<int>(_triangles.size()), 0});
    ++_version;
}

Mesh::SubMesh Mesh::GetSubMesh(int index) const {
    // The empty run sits at the end of the indices, so GetTriangles can form its iterators from it
    // and returns an empty vector.
    if (index < 0 || index >= subMeshCount()) return SubMesh{static_cast<int>(_triangles.size()), 0};
    return _subMeshes[static_cast<size_t>(index)];
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
    const SubMesh run = GetSubMesh(subMesh);
    const auto start = _triangles.begin() + run.indexStart;
    return std::vector<int>(start, start + run.indexCount);
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _colors.clear();
    _triangles.clear();
    _subMeshes.assign(1, SubMesh{});
    _bounds = Bounds();
    ++_version;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(_vertices.size(), Vector3::zero);
    // Goes over all submeshes together, so a vertex shared between two is smoothed across them.
    // The indices need no check here: the setters keep them within the vertices.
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
    // Starts from a real vertex, not from zero, which would pull the origin into the box: x values
    // of 2 to 4 give 2..4, not 0..4.
    Vector3 lo = _vertices.front(), hi = _vertices.front();
    for (const Vector3& v : _vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds = Bounds::FromMinMax(lo, hi);
}
