#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlApi.h"
#include "platform/render/Mesh.h"

// The GPU copy of each Mesh drawn: a vertex array with interleaved position, normal, uv and colour and an
// index buffer, uploaded again when the mesh's version (or size) changes. Entries are keyed by address, so
// Prune drops the ones not drawn since the last prune: a freed mesh never lingers to be mistaken for a new
// one at the same address.
class GlMeshCache {
public:
    struct Entry {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        // The index runs the material slots draw, as the mesh had them when it was uploaded.
        std::vector<Mesh::SubMesh> subMeshes;
        unsigned version = 0;
        int vertexCount = 0;
        size_t triangleIndices = 0;
        // Every vertex has the same colour: the surface's albedo is then even over each triangle.
        bool evenColour = true;
        uint64_t lastUse = 0;
        unsigned uploads = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null for a mesh with no triangles. The vertex array is left bound.
    const Entry* Bind(const Mesh& mesh);
    void Prune();

    size_t size() const { return _entries.size(); }
    // What the meshes held now take in vertex and index buffers, as uploaded.
    size_t bytes() const;
    // How many times this mesh was sent to the GPU; 0 when it is not cached.
    unsigned UploadCount(const Mesh& mesh) const;

private:
    void Upload(const Mesh& mesh, Entry& entry);
    static void Release(Entry& entry);

    std::unordered_map<const Mesh*, Entry> _entries;
    uint64_t _frame = 1;
};
