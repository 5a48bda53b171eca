/*
 * Resolves font names to paths and hands out FontFace pointers that it owns until it is destroyed.
 * Open, Fallbacks and OpenEmoji end in OpenPath, which looks in _fonts by path and size, then in
 * _files by path, and opens what is not there yet. A font that fails to open leaves a null entry,
 * so asking again gives nullptr with no new attempt.
 */
#include "platform/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/text/FontFace.h"
#include "platform/text/FontFile.h"

#include "platform/log/Log.h"

FontLibrary::FontLibrary(std::string defaultFont, std::string emojiFont, std::string latinFont)
    : _defaultFont(std::move(defaultFont)),
      _emojiFont(std::move(emojiFont)),
      _latinFont(std::move(latinFont)) {
    if (FT_Init_FreeType(&_freeType) != 0) {
        _freeType = nullptr;
        Log::Error("FontLibrary: FreeType cannot start");
    }
}

FontLibrary::~FontLibrary() {
    // Sizes belong to their files' faces, which belong to the library.
    _fonts.clear();
    // Goes after the fonts: each FontFace hands its size back to FreeType as it goes, and
    // finishing the face first would already have freed that size.
    _files.clear();
    if (_freeType != nullptr) FT_Done_FreeType(_freeType);
}

FontLibrary& FontLibrary::Shared() {
    // Never freed: labels may still be drawn while statics are destroyed at exit.
    static auto* library = new FontLibrary();
    return *library;
}

void FontLibrary::Register(std::string name, std::string path) {
    // A later call with the same name replaces the path for new lookups; fonts already opened from
    // the old path stay in _fonts.
    _names[std::move(name)] = std::move(path);
}

std::string FontLibrary::PathOf(std::string_view name) {
    if (name.empty() || name == "Default") return _defaultFont;
    if (name.find('/') != std::string_view::npos) return std::string(name);
    if (auto it = _names.find(name); it != _names.end()) return it->second;
    // The insert succeeds the first time a name is seen, which limits the warning to once per
    // name.
    if (_unknownNames.insert(std::string(name)).second) {
        Log::Warning("FontLibrary: no font named '" + std::string(name) + "'; using the default font");
    }
    return _defaultFont;
}

FontFace* FontLibrary::OpenPath(const std::string& path, int pixelSize) {
    if (_freeType == nullptr) return nullptr;
    if (pixelSize <= 0) {
        Log::Error("FontLibrary: pixel size must be positive, got " + std::to_string(pixelSize));
        return nullptr;
    }
    // The entry starts out null and is filled at the end, so each early return below leaves the
    // failure recorded for this path and size.
    auto [it, inserted] = _fonts.try_emplace({path, pixelSize});
    if (!inserted) return it->second.get();
    auto [file, firstUse] = _files.try_emplace(path, nullptr);
    if (firstUse) {
        // Logged once per file, not once per size.
        std::string error;
        file->second = FontFile::Open(_freeType, path, error);
        if (!file->second) Log::Error("FontLibrary: cannot open font '" + path + "': " + error);
    }
    if (file->second == nullptr) return nullptr;
    auto font = std::make_unique<FontFace>(file->second->face(), pixelSize);
    if (!font->ok()) {
        Log::Error("FontLibrary: cannot open font '" + path + "' at " + std::to_string(pixelSize) +
                   " px: " + font->error());
        return nullptr;
    }
    it->second = std::move(font);
    return it->second.get();
}

FontFace* FontLibrary::Open(std::string_view name, int pixelSize) {
    return OpenPath(PathOf(name), pixelSize);
}

std::vector<FontFace*> FontLibrary::Fallbacks(std::string_view name, int pixelSize) {
    std::vector<FontFace*> fonts;
    const std::string primary = PathOf(name);
    for (const std::string* path : {&_defaultFont, &_latinFont}) {
        // Compared by resolved path, so an unknown name, which resolves to the default font, does
        // not get that font again as its own fallback.
        if (*path == primary) continue;
        if (FontFace* font = OpenPath(*path, pixelSize)) fonts.push_back(font);
    }
    return fonts;
}

FontFace* FontLibrary::OpenEmoji() {
    return OpenPath(_emojiFont, emojiBitmapSize);
}
