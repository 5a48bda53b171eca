/*
 * Lays text out in lines of single-font runs and draws them into two textures, one of white glyphs
 * with coverage in alpha and one of colour emoji. Render looks in its cache, takes an entry from
 * Slot, then calls LayOut and Draw; Measure stops after LayOut, and FitPixelSize searches sizes
 * through Measure. LayOut groups code points into unbreakable atoms, packs these into lines and
 * splits each line into runs. The emoji font has one bitmap size, so its measures pass through
 * emojiScale before they meet those of the text fonts.
 */
#include "platform/text/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/text/FontFace.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/Utf8.h"

namespace {

// A decoded character with the byte range it came from, so that runs can be cut out of the
// original text without encoding it again.
struct Codepoint {
    char32_t value;
    size_t begin;
    size_t end;
};

std::vector<Codepoint> Decode(std::string_view text) {
    std::vector<Codepoint> out;
    out.reserve(text.size());
    Utf8::ForEach(text, [&](char32_t value, size_t begin, size_t end) { out.push_back({value, begin, end}); });
    return out;
}

// Being in these blocks only makes a character a candidate: LayOut also asks whether the emoji
// font has a glyph for it.
bool InEmojiBlock(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2300 && c <= 0x23FF) ||
           (c >= 0x2B00 && c <= 0x2BFF);
}

bool IsRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// Marks that belong to the emoji before them: joiner, variation selector, skin tones, keycap, tags.
bool ExtendsEmoji(char32_t c) {
    return c == 0x200D || c == 0xFE0F || c == 0xFE0E || (c >= 0x1F3FB && c <= 0x1F3FF) || c == 0x20E3 ||
           (c >= 0xE0020 && c <= 0xE007F);
}

// Lines may break before and after each of these, as between CJK characters.
bool BreaksAround(char32_t c) {
    return c >= 0x2E80;
}

uint32_t PixelAt(const FontFace::Image& image, int x, int y) {
    return image.argb[static_cast<size_t>(y) * image.width + x];
}

// Area-averaged resize of an ARGB image into straight RGBA rows, top first. Colours are averaged
// premultiplied so that transparent neighbours do not darken the edges.
std::vector<uint8_t> Resize(const FontFace::Image& s, int width, int height) {
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4, 0);
    const float sx = static_cast<float>(s.width) / width;
    const float sy = static_cast<float>(s.height) / height;
    for (int y = 0; y < height; ++y) {
        const float y0 = y * sy;
        const float y1 = (y + 1) * sy;
        for (int x = 0; x < width; ++x) {
            // Each output pixel averages the source box it covers, weighted by overlap. From 109
            // columns to 32 the step is 3.40625, so x = 1 covers 3.40625 to 6.8125: column 3
            // counts 0.59375, columns 4 and 5 count 1, and column 6 counts 0.8125.
            const float x0 = x * sx;
            const float x1 = (x + 1) * sx;
            float r = 0, g = 0, b = 0, a = 0, area = 0;
            for (int j = static_cast<int>(y0); j < std::min(s.height, static_cast<int>(std::ceil(y1))); ++j) {
                const float wy = std::min(y1, j + 1.0f) - std::max(y0, static_cast<float>(j));
                for (int i = static_cast<int>(x0); i < std::min(s.width, static_cast<int>(std::ceil(x1)));
                     ++i) {
                    const float w = wy * (std::min(x1, i + 1.0f) - std::max(x0, static_cast<float>(i)));
                    const uint32_t p = PixelAt(s, i, j);
                    const float pa = (p >> 24) / 255.0f;
                    r += w * pa * ((p >> 16) & 0xFF);
                    g += w * pa * ((p >> 8) & 0xFF);
                    b += w * pa * (p & 0xFF);
                    a += w * pa;
                    area += w;
                }
            }
            // A box with nothing visible stays transparent black, and the divisions below never
            // see zero.
            if (a <= 0 || area <= 0) continue;
            uint8_t* o = &out[(static_cast<size_t>(y) * width + x) * 4];
            // Dividing by the summed alpha undoes the premultiplying. An opaque pixel with red 200
            // beside a clear one gives red 200 at alpha 128, not a darkened red 100.
            o[0] = static_cast<uint8_t>(std::min(255.0f, r / a + 0.5f));
            o[1] = static_cast<uint8_t>(std::min(255.0f, g / a + 0.5f));
            o[2] = static_cast<uint8_t>(std::min(255.0f, b / a + 0.5f));
            o[3] = static_cast<uint8_t>(std::min(255.0f, a / area * 255.0f + 0.5f));
        }
    }
    return out;
}

// Gives the texture new contents at the same address, with a version above any it had, so a renderer
// that keys uploads by address and version sees the change.
void Replace(Texture2D& texture, int width, int height, std::vector<uint8_t> rgba, const char* name) {
    const unsigned previous = texture.version();
    texture = width > 0 && height > 0 ? Texture2D(width, height, name) : Texture2D();
    if (width > 0 && height > 0) texture.SetPixels(std::move(rgba));
    while (texture.version() <= previous) texture.Apply();
}

// Rows top first in, bottom first out.
std::vector<uint8_t> FlipRows(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> out(rgba.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::copy_n(rgba.begin() + static_cast<ptrdiff_t>(y * row), row,
                    out.begin() + static_cast<ptrdiff_t>((height - 1 - y) * row));
    }
    return out;
}

}  // namespace

// What LayOut hands to Draw, in output pixels with the emoji already scaled. A default one has no
// width, which Draw turns into empty textures. The fonts are borrowed from the FontLibrary.
struct TextRasterizer::Layout {
    struct Run {
        std::string text;
        FontFace* font = nullptr;
        bool emoji = false;
        int width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };
    FontFace* emojiFont = nullptr;
    float emojiScale = 1.0f;
    std::vector<Line> lines;
    int ascent = 0;
    int lineSkip = 0;
    int width = 0;
    int height = 0;

    int Ascent(const Run& run) const {
        // At 32 px the scale is 32/109, so an emoji ascent of 101 becomes 30.
        return run.emoji ? Mathf::RoundToInt(run.font->ascent() * emojiScale) : run.font->ascent();
    }
};

size_t TextRasterizer::KeyHash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    for (size_t part :
         {std::hash<std::string_view>{}(k.font), size_t(k.a), size_t(k.b), size_t(k.c), size_t(k.d)}) {
        // Mixing in the running hash makes the order of the parts count, so the same numbers in
        // other fields usually hash apart. KeyEqual compares the same fields; a field hashed here
        // but not compared there would let equal keys land in different buckets.
        h ^= part + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    }
    return h;
}

bool TextRasterizer::KeyEqual::operator()(const KeyView& x, const KeyView& y) const {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.text == y.text && x.font == y.font;
}

TextRasterizer::TextRasterizer(FontLibrary& fonts) : _fonts(fonts) {}

TextRasterizer::~TextRasterizer() = default;

bool TextRasterizer::LayOut(std::string_view text, std::string_view fontName, int pixelSize, int wrapWidth,
                            Layout& layout) {
    FontFace* primary = _fonts.Open(fontName, pixelSize);
    // Only the named font is essential. Fallbacks that do not open are left out of the list, and
    // without an emoji font its characters go through the text fonts.
    if (primary == nullptr) return false;
    const std::vector<FontFace*> fallbacks = _fonts.Fallbacks(fontName, pixelSize);
    FontFace* emojiFont = _fonts.OpenEmoji();
    layout.emojiFont = emojiFont;
    layout.emojiScale = static_cast<float>(pixelSize) / FontLibrary::emojiBitmapSize;

    const std::vector<Codepoint> cps = Decode(text);
    const size_t n = cps.size();
    auto textFont = [&](char32_t c) {
        if (primary->HasGlyph(c)) return primary;
        for (FontFace* font : fallbacks) {
            if (font->HasGlyph(c)) return font;
        }
        // No font has the character, so the primary one draws its missing-glyph shape.
        return primary;
    };
    auto emojiStart = [&](size_t k) {
        const char32_t c = cps[k].value;
        // Skin tones lie inside the emoji blocks, so ExtendsEmoji has to rule them out as the
        // start of an emoji.
        return emojiFont != nullptr && InEmojiBlock(c) && !ExtendsEmoji(c) && emojiFont->HasGlyph(c);
    };
    auto wordChar = [&](size_t k) {
        const char32_t c = cps[k].value;
        return c != ' ' && c != '\n' && !BreaksAround(c) && !emojiStart(k);
    };

    // Atoms are the codepoint ranges a line never breaks inside: a word with its trailing spaces, one CJK
    // character, one emoji with its modifiers, or a line feed. Spaces (null font) join the run they are in.
    struct Atom {
        // Indices into cps, not byte offsets.
        size_t begin, end;
        bool newline;
    };
    std::vector<Atom> atoms;
    std::vector<FontFace*> fontOf(n, nullptr);
    for (size_t i = 0; i < n;) {
        const char32_t c = cps[i].value;
        size_t j = i + 1;
        if (c == '\n') {
            atoms.push_back({i, j, true});
            i = j;
            continue;
        }
        if (emojiStart(i)) {
            // A flag is a pair of regional indicators. This allows one more after the first, so
            // four in a row make two atoms, not one.
            bool flagHalf = IsRegionalIndicator(c);
            while (j < n) {
                const char32_t next = cps[j].value;
                if (ExtendsEmoji(next)) {
                    ++j;
                    // A joiner also takes the emoji after it, so U+1F468 U+200D U+1F469 stays one
                    // atom. Marks on that second emoji are picked up by the next turns of the
                    // loop.
                    if (next == 0x200D && j < n && InEmojiBlock(cps[j].value)) ++j;
                } else if (flagHalf && IsRegionalIndicator(next)) {
                    flagHalf = false;
                    ++j;
                } else {
                    break;
                }
            }
            std::fill(fontOf.begin() + static_cast<ptrdiff_t>(i), fontOf.begin() + static_cast<ptrdiff_t>(j),
                      emojiFont);
        } else {
            // Back to i, because the do loop also picks the font of the first character. A leading
            // space skips that loop and is taken by the space loop below, so j ends past i either
            // way and the outer loop advances. A character that breaks around itself stops after
            // one; "ab cd" gives the atoms "ab " and "cd".
            j = i;
            if (c != ' ') {
                do {
                    fontOf[j] = textFont(cps[j].value);
                    ++j;
                } while (j < n && !BreaksAround(c) && wordChar(j));
            }
        }
        while (j < n && cps[j].value == ' ') ++j;
        atoms.push_back({i, j, false});
        i = j;
    }

    // Calls visit(font, bytes) for each run of one font in the codepoints [begin, end). Spaces take the
    // font of the text before them, never the emoji font, whose spaces are a bitmap wide.
    auto forEachRun = [&](size_t begin, size_t end, auto visit) {
        size_t runStart = begin;
        FontFace* runFont = nullptr;
        for (size_t k = begin; k < end; ++k) {
            FontFace* font = fontOf[k];
            // With "a", space, emoji, space, "b", the first space joins "a" and the second goes to
            // the primary font, giving three runs: "a ", the emoji, and " b" if the primary font
            // has the "b".
            if (font == nullptr) font = runFont != nullptr && runFont != emojiFont ? runFont : primary;
            if (font == runFont) continue;
            if (runFont != nullptr) {
                visit(runFont, text.substr(cps[runStart].begin, cps[k].begin - cps[runStart].begin));
                runStart = k;
            }
            runFont = font;
        }
        // The last run has no font change after it to end it, so it is visited here. An empty
        // range visits nothing.
        if (end > begin)
            visit(runFont, text.substr(cps[runStart].begin, cps[end - 1].end - cps[runStart].begin));
    };
    auto runWidth = [&](FontFace* font, std::string_view bytes) {
        const int width = font->Width(bytes);
        // The emoji font measures at its bitmap size: a width of 136 becomes 40 for 32 px text.
        return font == emojiFont ? Mathf::RoundToInt(width * layout.emojiScale) : width;
    };
    auto rangeWidth = [&](size_t begin, size_t end) {
        int width = 0;
        forEachRun(begin, end,
                   [&](FontFace* font, std::string_view bytes) { width += runWidth(font, bytes); });
        return width;
    };
    auto trimEnd = [&](size_t begin, size_t end) {
        while (end > begin && cps[end - 1].value == ' ') --end;
        return end;
    };

    struct LineRange {
        size_t begin, end;
    };
    // Starts with one empty line, so lines.back() is valid from the first atom on.
    std::vector<LineRange> lines{{0, 0}};
    int lineWidth = 0;
    for (const Atom& atom : atoms) {
        if (atom.newline) {
            // The new line begins after the feed, so the feed itself is never measured or drawn. A
            // feed at the end of the text leaves an empty last line that still counts towards the
            // height.
            lines.push_back({atom.end, atom.end});
            lineWidth = 0;
            continue;
        }
        LineRange& line = lines.back();
        // Trailing spaces may hang over the edge. With a wrap width of 100 and 60 used, a word of
        // 38 with a space of 8 still fits at 98; the line then stands at 106 and the next word
        // wraps. An empty line takes its first atom however wide it is, so an overlong word sticks
        // out instead of leaving a blank line before it.
        if (wrapWidth > 0 && line.end > line.begin &&
            lineWidth + rangeWidth(atom.begin, trimEnd(atom.begin, atom.end)) > wrapWidth) {
            lines.push_back({atom.begin, atom.begin});
            lineWidth = 0;
        }
        // Fetched again because the push_back above may have moved the lines and left `line`
        // dangling.
        lines.back().end = atom.end;
        // Used for wrapping alone: kerning between atoms is not counted here, so the final line
        // width comes from the whole runs measured below.
        lineWidth += rangeWidth(atom.begin, atom.end);
    }

    // Turned positive here, as a distance below the baseline. The primary font sets the least
    // ascent, descent and line skip; taller runs raise them for the whole block, which keeps the
    // lines evenly spaced.
    int descent = -primary->descent();
    layout.ascent = primary->ascent();
    layout.lineSkip = primary->lineSkip();
    layout.lines.assign(lines.size(), {});
    for (size_t l = 0; l < lines.size(); ++l) {
        Layout::Line& line = layout.lines[l];
        forEachRun(lines[l].begin, trimEnd(lines[l].begin, lines[l].end),
                   [&](FontFace* font, std::string_view bytes) {
                       Layout::Run run{std::string(bytes), font, font == emojiFont, runWidth(font, bytes)};
                       line.width += run.width;
                       const float scale = run.emoji ? layout.emojiScale : 1.0f;
                       layout.ascent = std::max(layout.ascent, layout.Ascent(run));
                       descent = std::max(descent, Mathf::RoundToInt(-font->descent() * scale));
                       layout.lineSkip =
                           std::max(layout.lineSkip, Mathf::RoundToInt(font->lineSkip() * scale));
                       line.runs.push_back(std::move(run));
                   });
        layout.width = std::max(layout.width, line.width);
    }
    const int count = static_cast<int>(layout.lines.size());
    // Three lines with a skip of 19, an ascent of 15 and a descent of 4 are 2 * 19 + 15 + 4 = 57
    // high. Text of spaces or line feeds alone has no width and so gets no height either.
    layout.height = layout.width > 0 ? layout.lineSkip * (count - 1) + layout.ascent + descent : 0;
    return true;
}

// Fills both buffers top row first and flips them at the end. A buffer is allocated at the first
// run that needs it, so text without emoji leaves the emoji texture empty, and the other way
// round.
void TextRasterizer::Draw(const Layout& layout, LineAlign align, RenderedText& out) {
    const int w = layout.width;
    const int h = layout.height;
    out.width = w;
    out.height = h;
    if (out.empty()) {
        Replace(out.glyphs, 0, 0, {}, "text");
        Replace(out.emoji, 0, 0, {}, "text emoji");
        return;
    }
    std::vector<uint8_t> glyphs;
    std::vector<uint8_t> emoji;
    const float alignFactor = align == LineAlign::Left ? 0.0f : align == LineAlign::Center ? 0.5f : 1.0f;
    for (size_t l = 0; l < layout.lines.size(); ++l) {
        const Layout::Line& line = layout.lines[l];
        // In a block 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre or right.
        int penX = Mathf::RoundToInt((w - line.width) * alignFactor);
        const int baseline = static_cast<int>(l) * layout.lineSkip + layout.ascent;
        for (const Layout::Run& run : line.runs) {
            const FontFace::Image drawn = run.font->Render(run.text);
            if (drawn.empty()) {
                penX += run.width;
                continue;
            }
            // Runs of different fonts share the baseline, so each starts its own ascent above it.
            const int top = baseline - layout.Ascent(run);
            if (run.emoji) {
                if (emoji.empty()) emoji.assign(static_cast<size_t>(w) * h * 4, 0);
                // At least one pixel, since Resize divides by both sizes.
                const int sw = std::max(1, Mathf::RoundToInt(drawn.width * layout.emojiScale));
                const int sh = std::max(1, Mathf::RoundToInt(drawn.height * layout.emojiScale));
                const std::vector<uint8_t> scaled = Resize(drawn, sw, sh);
                for (int y = std::max(0, -top); y < sh && top + y < h; ++y) {
                    for (int x = std::max(0, -penX); x < sw && penX + x < w; ++x) {
                        const uint8_t* from = &scaled[(static_cast<size_t>(y) * sw + x) * 4];
                        uint8_t* to = &emoji[(static_cast<size_t>(top + y) * w + penX + x) * 4];
                        // Where emoji overlap, the more opaque pixel replaces the other whole, so
                        // colour and alpha stay together.
                        if (from[3] > to[3]) std::copy_n(from, 4, to);
                    }
                }
            } else {
                if (glyphs.empty()) glyphs.assign(static_cast<size_t>(w) * h, 0);
                for (int y = std::max(0, -top); y < drawn.height && top + y < h; ++y) {
                    for (int x = std::max(0, -penX); x < drawn.width && penX + x < w; ++x) {
                        uint8_t& to = glyphs[static_cast<size_t>(top + y) * w + penX + x];
                        // Only the alpha of the drawn text is kept, and overlapping glyphs keep
                        // the stronger coverage.
                        to = std::max(to, static_cast<uint8_t>(PixelAt(drawn, x, y) >> 24));
                    }
                }
            }
            penX += run.width;
        }
    }
    std::vector<uint8_t> glyphRgba;
    if (!glyphs.empty()) {
        glyphRgba.assign(static_cast<size_t>(w) * h * 4, 255);
        for (size_t i = 0; i < glyphs.size(); ++i) glyphRgba[i * 4 + 3] = glyphs[i];
        glyphRgba = FlipRows(glyphRgba, w, h);
    }
    Replace(out.glyphs, glyphs.empty() ? 0 : w, glyphs.empty() ? 0 : h, std::move(glyphRgba), "text");
    // Decided before the call: a by-value argument may be moved from before the others are read.
    const bool hasEmoji = !emoji.empty();
    if (hasEmoji) emoji = FlipRows(emoji, w, h);
    Replace(out.emoji, hasEmoji ? w : 0, hasEmoji ? h : 0, std::move(emoji), "text emoji");
}

// Gives an entry for a new image. Once there are `capacity` entries it reuses the one unused for
// longest, but never one used in the current frame, whose image a caller may still hold by
// reference. If all were used in this frame, the list grows past capacity.
TextRasterizer::Entry& TextRasterizer::Slot() {
    if (_entries.size() >= capacity) {
        Entry* oldest = nullptr;
        for (const auto& entry : _entries) {
            if (entry->lastUsed < _frame && (oldest == nullptr || entry->lastUsed < oldest->lastUsed)) {
                oldest = entry.get();
            }
        }
        if (oldest != nullptr) {
            // The old key must leave the index before Render overwrites it, or a lookup of the old
            // text would find the new image.
            _rendered.erase(oldest->key);
            return *oldest;
        }
    }
    // Entries are held by pointer, so their addresses, and the images handed out from them, stay
    // put when the vector grows.
    return *_entries.emplace_back(std::make_unique<Entry>());
}

const TextRasterizer::RenderedText& TextRasterizer::Render(std::string_view text, std::string_view font,
                                                           int pixelSize, int wrapWidth, LineAlign align) {
    const KeyView view{text, font, pixelSize, wrapWidth, static_cast<int>(align), 0};
    if (auto it = _rendered.find(view); it != _rendered.end()) {
        it->second->lastUsed = _frame;
        return it->second->image;
    }
    Entry& entry = Slot();
    entry.key = Key{std::string(text), std::string(font), pixelSize, wrapWidth, static_cast<int>(align), 0};
    entry.lastUsed = _frame;
    Layout layout;
    // A failed layout is drawn as an empty image and kept like any other, so the same request does
    // not open fonts again while its entry lives.
    if (!LayOut(text, font, pixelSize, wrapWidth, layout)) layout = Layout{};
    Draw(layout, align, entry.image);
    _rendered.emplace(entry.key, &entry);
    return entry.image;
}

// Runs the full layout at each call and keeps nothing; callers that repeat a measurement pay for
// it again.
Vector2 TextRasterizer::Measure(std::string_view text, std::string_view font, int pixelSize, int wrapWidth) {
    Layout layout;
    if (!LayOut(text, font, pixelSize, wrapWidth, layout)) return Vector2::zero;
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

// Finds the largest size whose text, wrapped at `width`, fits the box, by halving the range. This
// counts on smaller sizes fitting whenever a larger one does. minSize comes back when nothing
// fits, without having been measured itself.
int TextRasterizer::FitPixelSize(std::string_view text, std::string_view font, int minSize, int maxSize,
                                 int width, int height) {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    const KeyView view{text, font, minSize, maxSize, width, height};
    if (auto it = _fitSizes.find(view); it != _fitSizes.end()) return it->second;
    // Dropping everything at once is enough here: the values are plain numbers that nobody points
    // to.
    if (_fitSizes.size() >= capacity * 4) _fitSizes.clear();
    int low = minSize;
    int high = maxSize;
    while (low < high) {
        // Rounds up so that low = mid always moves: with 16 and 17 left, rounding down would try
        // 16 for ever. From 10 to 20 with 16 the largest that fits, the tries are 15, 18, 16 and
        // 17.
        const int mid = (low + high + 1) / 2;
        const Vector2 size = Measure(text, font, mid, width);
        // The width is tested although the text was wrapped to it, because a single word wider
        // than the box is not broken.
        if (size.x <= width && size.y <= height) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    _fitSizes.emplace(Key{std::string(text), std::string(font), minSize, maxSize, width, height}, low);
    return low;
}
