#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/render/Texture2D.h"

class FontLibrary;

// Turns UTF-8 text into textures with FreeType and keeps them, so a label that does not change costs a
// lookup per frame. Emoji runs (found by codepoint range) are drawn with the colour emoji font scaled to
// the text's size; other characters with the named font, or the first fallback font that has them. Lines
// wrap at spaces and around CJK characters; a single word wider than the wrap width overflows.
class TextRasterizer {
public:
    enum class LineAlign { Left, Center, Right };

    // Two layers of the same size, rows from the bottom, straight alpha. glyphs is white with coverage in
    // alpha, meant to be tinted by the text colour; emoji keeps its own colours, meant to be drawn with
    // white (times the text's alpha). A layer with nothing in it is an empty texture (0x0).
    struct RenderedText {
        Texture2D glyphs;
        Texture2D emoji;
        int width = 0;
        int height = 0;
        bool empty() const { return width == 0 || height == 0; }
    };

    explicit TextRasterizer(FontLibrary& fonts);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // wrapWidth 0 breaks only at '\n'. The result stays valid, at the same address, until a frame in
    // which it is not asked for ends; a recycled texture keeps its address and raises its version.
    const RenderedText& Render(std::string_view text, std::string_view font, int pixelSize, int wrapWidth,
                               LineAlign align = LineAlign::Left);
    // The laid-out size in pixels, without drawing.
    Vector2 Measure(std::string_view text, std::string_view font, int pixelSize, int wrapWidth);
    // The largest size in minSize..maxSize whose layout fits width × height (minSize when none does).
    int FitPixelSize(std::string_view text, std::string_view font, int minSize, int maxSize, int width,
                     int height);

    // Starts a frame: results not asked for since the previous call may be recycled for new text.
    void BeginFrame() { ++_frame; }
    // Cached results at most; older unused ones are recycled beyond it.
    static constexpr size_t capacity = 256;

private:
    struct Key {
        std::string text;
        std::string font;
        int a, b, c, d;
    };
    struct KeyView {
        std::string_view text;
        std::string_view font;
        int a, b, c, d;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(View(k)); }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const KeyView& x, const KeyView& y) const;
        bool operator()(const Key& x, const Key& y) const { return (*this)(View(x), View(y)); }
        bool operator()(const KeyView& x, const Key& y) const { return (*this)(x, View(y)); }
        bool operator()(const Key& x, const KeyView& y) const { return (*this)(View(x), y); }
    };
    struct Entry {
        Key key;
        RenderedText image;
        uint64_t lastUsed = 0;
    };
    struct Layout;

    static KeyView View(const Key& k) { return {k.text, k.font, k.a, k.b, k.c, k.d}; }
    bool LayOut(std::string_view text, std::string_view font, int pixelSize, int wrapWidth, Layout& layout);
    void Draw(const Layout& layout, LineAlign align, RenderedText& out);
    Entry& Slot();

    FontLibrary& _fonts;
    uint64_t _frame = 1;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::unordered_map<Key, Entry*, KeyHash, KeyEqual> _rendered;
    std::unordered_map<Key, int, KeyHash, KeyEqual> _fitSizes;
};
