#include "platform/text/FontLibrary.h"

#include <SDL_ttf.h>

#include "platform/log/Log.h"

FontLibrary::FontLibrary(std::string defaultFont, std::string emojiFont, std::string latinFont)
    : _defaultFont(std::move(defaultFont)),
      _emojiFont(std::move(emojiFont)),
      _latinFont(std::move(latinFont)) {
    // TTF_Init counts its callers, so every library can pair it with its own TTF_Quit.
    _ready = TTF_Init() == 0;
    if (!_ready) Log::Error(std::string("FontLibrary: TTF_Init failed: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : _fonts) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    if (_ready) TTF_Quit();
}

FontLibrary& FontLibrary::Shared() {
    // Never freed: labels may still be drawn while statics are destroyed at exit.
    static auto* library = new FontLibrary();
    return *library;
}

void FontLibrary::Register(std::string name, std::string path) {
    _names[std::move(name)] = std::move(path);
}

std::string FontLibrary::PathOf(std::string_view name) {
    if (name.empty() || name == "Default") return _defaultFont;
    if (name.find('/') != std::string_view::npos) return std::string(name);
    if (auto it = _names.find(name); it != _names.end()) return it->second;
    if (_unknownNames.insert(std::string(name)).second) {
        Log::Warning("FontLibrary: no font named '" + std::string(name) + "'; using the default font");
    }
    return _defaultFont;
}

TTF_Font* FontLibrary::OpenPath(const std::string& path, int pixelSize) {
    if (!_ready) return nullptr;
    if (pixelSize <= 0) {
        Log::Error("FontLibrary: pixel size must be positive, got " + std::to_string(pixelSize));
        return nullptr;
    }
    auto [it, inserted] = _fonts.try_emplace({path, pixelSize}, nullptr);
    if (!inserted) return it->second;
    it->second = TTF_OpenFont(path.c_str(), pixelSize);
    if (it->second == nullptr) {
        // Logged once per file, not once per size.
        bool firstFailure = true;
        for (const auto& [key, font] : _fonts) {
            if (key.first == path && key.second != pixelSize && font == nullptr) firstFailure = false;
        }
        if (firstFailure) Log::Error("FontLibrary: cannot open font '" + path + "': " + TTF_GetError());
    }
    return it->second;
}

TTF_Font* FontLibrary::Open(std::string_view name, int pixelSize) {
    return OpenPath(PathOf(name), pixelSize);
}

std::vector<TTF_Font*> FontLibrary::Fallbacks(std::string_view name, int pixelSize) {
    std::vector<TTF_Font*> fonts;
    const std::string primary = PathOf(name);
    for (const std::string* path : {&_defaultFont, &_latinFont}) {
        if (*path == primary) continue;
        if (TTF_Font* font = OpenPath(*path, pixelSize)) fonts.push_back(font);
    }
    return fonts;
}

TTF_Font* FontLibrary::OpenEmoji() {
    return OpenPath(_emojiFont, emojiBitmapSize);
}
