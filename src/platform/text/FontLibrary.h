#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;

class FontFace;
class FontFile;

// Opens the interface's fonts with FreeType by name, once per (font, pixel size); each file is read once
// and shared by its sizes. It needs no window or video library, so it works headless. A font that cannot
// be opened is logged once and gives nullptr.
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
    FontFace* Open(std::string_view name, int pixelSize);
    // The fonts that stand in, in order, for characters the named font lacks (those that open).
    std::vector<FontFace*> Fallbacks(std::string_view name, int pixelSize);
    // The colour emoji font at emojiBitmapSize, or nullptr without it.
    FontFace* OpenEmoji();

private:
    std::string PathOf(std::string_view name);
    FontFace* OpenPath(const std::string& path, int pixelSize);

    FT_Library _freeType = nullptr;
    std::string _defaultFont;
    std::string _emojiFont;
    std::string _latinFont;
    std::map<std::string, std::string, std::less<>> _names;
    std::set<std::string, std::less<>> _unknownNames;
    // Files that could not be opened hold nullptr.
    std::map<std::string, std::unique_ptr<FontFile>, std::less<>> _files;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> _fonts;
};
