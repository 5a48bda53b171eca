#pragma once

#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// Triangle geometry built by code: per-vertex positions, normals, uvs and optional colours, and triangles
// as index triples, grouped in submeshes that the renderer's material slots draw one each. Front faces
// wind clockwise seen from outside, as Unity's. Every change bumps the version so that a renderer knows
// to upload it again.
class Mesh {
public:
    // A run of triangle indices within triangles().
    struct SubMesh {
        int indexStart = 0;
        int indexCount = 0;
    };

    Mesh() = default;
    explicit Mesh(std::string name) : name(std::move(name)) {}

    std::string name;

    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<Vector3>& normals() const { return _normals; }
    const std::vector<Vector2>& uv() const { return _uv; }
    const std::vector<Color>& colors() const { return _colors; }
    // Every submesh's triangles, one after another.
    const std::vector<int>& triangles() const { return _triangles; }
    int vertexCount() const { return static_cast<int>(_vertices.size()); }

    // Recomputes the bounds. Triangles pointing past the new vertices are dropped with a message.
    void SetVertices(std::vector<Vector3> vertices);
    // Normals, uvs and colours must match the vertex count or be empty; a mismatch is logged and ignored.
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);
    // A count that is not a multiple of three, or an index outside the vertices, is logged and ignored.
    // Without a submesh index the triangles become the only submesh.
    void SetTriangles(std::vector<int> triangles);
    // Replaces the triangles of one submesh; an index outside subMeshCount is logged and ignored.
    void SetTriangles(std::vector<int> triangles, int subMesh);
    // Grows with empty submeshes or drops the last ones with their triangles.
    void SetSubMeshCount(int count);
    int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    // An index outside subMeshCount reads as an empty run.
    SubMesh GetSubMesh(int index) const;
    std::vector<int> GetTriangles(int subMesh) const;
    void Clear();

    // Smooth normals: each vertex gets the area-weighted average of the faces around it.
    void RecalculateNormals();
    void RecalculateBounds();
    // Local space.
    const Bounds& bounds() const { return _bounds; }

    unsigned version() const { return _version; }
    // For code that changed what it holds in another way.
    void MarkModified() { ++_version; }

private:
    bool FitsVertexCount(size_t count, const char* what) const;
    bool FitsTriangles(const std::vector<int>& triangles) const;

    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<Color> _colors;
    std::vector<int> _triangles;
    std::vector<SubMesh> _subMeshes{SubMesh{}};
    Bounds _bounds;
    unsigned _version = 0;
};
