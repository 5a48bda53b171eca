/*
 * Keeps vertex and index buffers on the GPU for meshes and refreshes them when they go out of
 * date. Bind finds or creates the entry for a mesh, has Upload refill it if its recorded version
 * or sizes differ, and stamps it with the current _frame. Prune frees entries whose stamp is older
 * and then advances _frame, so it belongs after the draws of a frame, once per frame. An Entry
 * pointer from Bind stays valid through further Bind calls, because unordered_map does not move
 * its elements, but not past the Prune that erases it.
 */
#include "platform/gl/GlMeshCache.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/render/Mesh.h"

namespace {

// Twelve floats, 48 bytes, with fields at offsets 0, 12, 24 and 32. Upload takes the attribute
// offsets and stride from this struct, and bytes() takes its size.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

}  // namespace

// Makes GL calls, so the context that owns the buffers must still be current.
GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : _entries) Release(entry);
}

// GL ignores the name 0 in deletes. Zeroing the names marks the entry as having no GL objects,
// which is how Bind and Upload read vertexArray == 0.
void GlMeshCache::Release(Entry& entry) {
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    glDeleteVertexArrays(1, &entry.vertexArray);
    entry.vertexBuffer = entry.indexBuffer = entry.vertexArray = 0;
}

const GlMeshCache::Entry* GlMeshCache::Bind(const Mesh& mesh) {
    // Checked before the map lookup, so an empty mesh creates no entry; one left from when it had
    // triangles is no longer stamped and a later Prune drops it.
    if (mesh.triangles().empty() || mesh.vertices().empty()) return nullptr;
    Entry& entry = _entries[&mesh];
    // A new entry has vertexArray 0 and is stale at once. An edit that keeps both sizes is noticed
    // only through the version.
    bool stale = entry.vertexArray == 0 || entry.version != mesh.version() ||
                 entry.vertexCount != mesh.vertexCount() || entry.triangleIndices != mesh.triangles().size();
    if (stale) {
        Upload(mesh, entry);
    } else {
        glBindVertexArray(entry.vertexArray);
    }
    entry.lastUse = _frame;
    return &entry;
}

// Refills the entry's existing buffers when there are some, so the GL names stay the same across
// uploads. It leaves the vertex array bound, as Bind promises.
void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    if (entry.vertexArray == 0) {
        glGenVertexArrays(1, &entry.vertexArray);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
    }
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uvs = mesh.uv();
    const auto& colors = mesh.colors();
    // An optional array counts only if it has one element per vertex; otherwise it is ignored as a
    // whole and all vertices get the default.
    bool hasNormals = normals.size() == positions.size();
    bool hasUvs = uvs.size() == positions.size();
    bool hasColors = colors.size() == positions.size();
    std::vector<PackedVertex> packed(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        PackedVertex& v = packed[i];
        v.position[0] = positions[i].x;
        v.position[1] = positions[i].y;
        v.position[2] = positions[i].z;
        // A zero normal tells the shader to light the surface as if it faced the viewer.
        Vector3 n = hasNormals ? normals[i] : Vector3::zero;
        v.normal[0] = n.x;
        v.normal[1] = n.y;
        v.normal[2] = n.z;
        Vector2 uv = hasUvs ? uvs[i] : Vector2::zero;
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        Color c = hasColors ? colors[i] : Color::white;
        v.color[0] = c.r;
        v.color[1] = c.g;
        v.color[2] = c.b;
        v.color[3] = c.a;
    }
    std::vector<GLuint> indices(mesh.triangles().begin(), mesh.triangles().end());
    // Without colours all vertices are white, hence even. The comparison is exact, so the
    // slightest difference in one channel makes it false.
    entry.evenColour = !hasColors || std::all_of(colors.begin(), colors.end(), [&](const Color& c) {
        const Color& first = colors.front();
        return c.r == first.r && c.g == first.g && c.b == first.b && c.a == first.a;
    });

    // The vertex array comes first because it records the index buffer binding and the attribute
    // pointers set below; each pointer also captures the vertex buffer bound at that moment.
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(PackedVertex);
    // Locations 0 to 3 match the lit vertex shader in SceneRenderer, which adds its per-instance
    // attributes to this same vertex array from location 4 up.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));

    entry.indexCount = static_cast<GLsizei>(indices.size());
    entry.subMeshes.clear();
    for (int i = 0; i < mesh.subMeshCount(); ++i) entry.subMeshes.push_back(mesh.GetSubMesh(i));
    // These three are what Bind compares next time.
    entry.version = mesh.version();
    entry.vertexCount = mesh.vertexCount();
    entry.triangleIndices = mesh.triangles().size();
    ++entry.uploads;
}

// With _frame at 1, a mesh bound now is stamped 1 and survives, as 1 < 1 is false; _frame becomes
// 2, and if it is not bound again the next Prune sees 1 < 2 and frees it. Two calls with no Bind
// between them empty the cache.
void GlMeshCache::Prune() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.lastUse < _frame) {
            Release(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

// Uses find so that asking does not create an entry. The count starts over if the mesh was pruned
// and bound again.
unsigned GlMeshCache::UploadCount(const Mesh& mesh) const {
    auto it = _entries.find(&mesh);
    return it != _entries.end() ? it->second.uploads : 0;
}

// A quad of 4 vertices and 6 indices counts 4 * 48 + 6 * 4 = 216 bytes.
size_t GlMeshCache::bytes() const {
    size_t total = 0;
    for (const auto& [mesh, entry] : _entries)
        total += static_cast<size_t>(entry.vertexCount) * sizeof(PackedVertex) +
                 entry.triangleIndices * sizeof(GLuint);
    return total;
}
