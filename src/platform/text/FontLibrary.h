#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

// Opens the interface's fonts with SDL2_ttf by name, once per (font, pixel size). It needs only TTF_Init,
// not SDL video, so it works headless. A font that cannot be opened is logged once and gives nullptr.
class FontLibrary {
public:
    static constexpr const char* defaultFontPath =
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
    static constexpr const char* defaultEmojiFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    // DroidSansFallbackFull has CJK but no Latin letters or digits (they come out as boxes), so
    // characters a font lacks are looked up in the default font and then in this one.
    static constexpr const char* defaultLatinFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // NotoColorEmoji is a colour bitmap (CBDT) font with one strike: it opens only at this size and is
    // scaled afterwards.
    static constexpr int emojiBitmapSize = 109;

    explicit FontLibrary(std::string defaultFont = defaultFontPath,
                         std::string emojiFont = defaultEmojiFontPath,
                         std::string latinFont = defaultLatinFontPath);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The process-wide library with the default fonts.
    static FontLibrary& Shared();

    // Makes a Text's font name refer to a file.
    void Register(std::string name, std::string path);
    // "" and "Default" are the default font, a name holding a '/' is a path, other names must be
    // registered (an unknown name is logged once and gives the default font).
    TTF_Font* Open(std::string_view name, int pixelSize);
    // The fonts that stand in, in order, for characters the named font lacks (those that open).
    std::vector<TTF_Font*> Fallbacks(std::string_view name, int pixelSize);
    // The colour emoji font at emojiBitmapSize, or nullptr without it.
    TTF_Font* OpenEmoji();

private:
    std::string PathOf(std::string_view name);
    TTF_Font* OpenPath(const std::string& path, int pixelSize);

    bool _ready = false;
    std::string _defaultFont;
    std::string _emojiFont;
    std::string _latinFont;
    std::map<std::string, std::string, std::less<>> _names;
    std::set<std::string, std::less<>> _unknownNames;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
};
