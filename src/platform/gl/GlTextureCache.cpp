/*
 * Hands out GL texture names for Texture2D objects, with a white pixel standing in where there is
 * no usable image. Get checks the pixel data, uploads if the recorded version or size differs, and
 * stamps the entry with _frame; Prune deletes entries with older stamps and advances _frame, so it
 * should follow the draws of each frame.
 */
#include "platform/gl/GlTextureCache.h"

#include "platform/render/Texture2D.h"

namespace {

// Leaves the new texture bound. The default minifying filter expects mipmaps; GL_LINEAR makes a
// texture with level 0 alone complete.
GLuint CreateTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

GlTextureCache::GlTextureCache() {
    _white = CreateTexture();
    const uint8_t white[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : _entries) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &_white);
}

// An upload changes the binding of the active texture unit and a cache hit does not, so callers
// must bind the returned name themselves.
GLuint GlTextureCache::Get(const Texture2D* texture) {
    // The size test keeps Upload from reading past the pixels: a 2x3 texture must hold exactly 24
    // bytes.
    if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0 ||
        texture->pixels().size() != static_cast<size_t>(texture->width()) * texture->height() * 4) {
        return _white;
    }
    Entry& entry = _entries[texture];
    if (entry.id == 0 || entry.version != texture->version() || entry.width != texture->width() ||
        entry.height != texture->height()) {
        Upload(*texture, entry);
    }
    entry.lastUse = _frame;
    return entry.id;
}

void GlTextureCache::Upload(const Texture2D& texture, Entry& entry) {
    // Worked out before the texture is created: a new entry has no storage yet, and
    // glTexSubImage2D can only overwrite storage that exists.
    bool sameSize = entry.id != 0 && entry.width == texture.width() && entry.height == texture.height();
    if (entry.id == 0) entry.id = CreateTexture();
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Texture2D rows run from the bottom, as GL's, so the pixels go up unflipped.
    if (sameSize) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        texture.pixels().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.pixels().data());
    }
    entry.version = texture.version();
    entry.width = texture.width();
    entry.height = texture.height();
}

// The white texture is not in _entries, so it lasts until the destructor.
void GlTextureCache::Prune() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.lastUse < _frame) {
            glDeleteTextures(1, &it->second.id);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

// A 256x128 texture adds 131072 bytes to the 4 of the white pixel.
size_t GlTextureCache::bytes() const {
    size_t total = 4;  // the white pixel
    for (const auto& [texture, entry] : _entries)
        total += static_cast<size_t>(entry.width) * entry.height * 4;
    return total;
}
