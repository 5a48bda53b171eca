#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/gl/GlApi.h"

class Texture2D;

// The GPU copy of each Texture2D drawn, uploaded again when its version or size changes, and a 1×1 white
// texture for surfaces without one. Keyed by address like GlMeshCache, with the same pruning.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The white texture for null or empty textures.
    GLuint Get(const Texture2D* texture);
    GLuint white() const { return _white; }
    void Prune();

    size_t size() const { return _entries.size(); }
    // What the textures held now take on the GPU side, as uploaded (four bytes a pixel).
    size_t bytes() const;

private:
    struct Entry {
        GLuint id = 0;
        unsigned version = 0;
        int width = 0;
        int height = 0;
        uint64_t lastUse = 0;
    };

    void Upload(const Texture2D& texture, Entry& entry);

    std::unordered_map<const Texture2D*, Entry> _entries;
    GLuint _white = 0;
    uint64_t _frame = 1;
};
