#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_SizeRec_* FT_Size;

// One font file at one pixel size, measured and drawn with FreeType. Faces of one file share the file's
// FT_Face, each with a size of its own, so a label in four sizes costs one parsed font. A colour bitmap
// font (one strike) is drawn at its strike's size; the caller scales it.
class FontFace {
public:
    // Straight-alpha ARGB pixels, rows top first; the top row is the line's ascent above the baseline.
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> argb;
        bool empty() const { return width == 0 || height == 0; }
    };

    // Takes no ownership of face, which must outlive this; false from ok() (with error) when FreeType
    // cannot size it.
    FontFace(FT_Face face, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool ok() const { return _size != nullptr; }
    const std::string& error() const { return _error; }

    bool HasGlyph(char32_t c);
    int ascent() const { return _ascent; }
    // Below the baseline, so zero or negative.
    int descent() const { return _descent; }
    int lineSkip() const { return _lineSkip; }

    // The advance of UTF-8 text in pixels, kerning included.
    int Width(std::string_view text);
    // Draws the text white with coverage in alpha (colour glyphs keep their colours): Width(text) wide,
    // ascent() - descent() high.
    Image Render(std::string_view text);

private:
    struct Glyph {
        unsigned index = 0;
        long advance = 0;  // 26.6 fixed point
        bool measured = false;
    };
    Glyph& GlyphOf(char32_t c, bool measure);
    void Activate();

    FT_Face _face;
    FT_Size _size = nullptr;
    bool _colour = false;
    int _ascent = 0;
    int _descent = 0;
    int _lineSkip = 0;
    std::string _error;
    std::unordered_map<char32_t, Glyph> _glyphs;
};
