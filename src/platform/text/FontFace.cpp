/*
 * Measures and draws UTF-8 text with one FreeType size of a face that other FontFace objects may
 * share. A face has one active size at a time, so Activate comes before glyph loads and kerning.
 * GlyphOf keeps each code point's index and advance, and Width sums them with kerning in 26.6
 * units. Render takes its image width from Width, then repeats the same pen walk and merges each
 * glyph's bitmap into the image.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cstdlib>

#include "platform/text/Utf8.h"

namespace {

// 26.6 fixed point to whole pixels, up and to the nearest.
int Ceil26(long value) {
    // Adding 63 of 64 parts before the shift rounds towards positive infinity: 64 gives 1, 65
    // gives 2 and -65 gives -1.
    return static_cast<int>((value + 63) >> 6);
}
int Round26(long value) {
    return static_cast<int>((value + 32) >> 6);
}

}  // namespace

FontFace::FontFace(FT_Face face, int pixelSize) : _face(face) {
    FT_Size size = nullptr;
    if (FT_New_Size(_face, &size) != 0) {
        _error = "FreeType cannot make a size";
        return;
    }
    FT_Activate_Size(size);
    FT_Error sized = 0;
    if (FT_IS_SCALABLE(_face)) {
        // Zero resolutions mean 72 dpi, where a point is a pixel, so the pixel size goes in as
        // 26.6 points.
        sized = FT_Set_Char_Size(_face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0);
    } else if (_face->num_fixed_sizes > 0) {
        // The strike nearest the size asked for.
        int best = 0;
        // The comparison is strict, so of two equally near strikes the earlier one stays.
        for (int i = 1; i < _face->num_fixed_sizes; ++i) {
            if (std::abs(_face->available_sizes[i].height - pixelSize) <
                std::abs(_face->available_sizes[best].height - pixelSize))
                best = i;
        }
        sized = FT_Select_Size(_face, best);
    } else {
        sized = 1;
    }
    if (sized != 0) {
        // _size is still null here, so the destructor would not release this size; ok() stays
        // false.
        FT_Done_Size(size);
        _error = "FreeType cannot set the font to " + std::to_string(pixelSize) + " px";
        return;
    }
    _size = size;
    _colour = FT_HAS_COLOR(_face);
    const FT_Size_Metrics& metrics = _size->metrics;
    if (FT_IS_SCALABLE(_face)) {
        // y_scale turns font units into 26.6 pixels: at 16 px with 2048 units to the em, an
        // ascender of 1900 gives 950, which rounds up to 15 pixels. A descender of -480 gives -240
        // and rounds to -3.
        _ascent = Ceil26(FT_MulFix(_face->ascender, metrics.y_scale));
        _descent = Ceil26(FT_MulFix(_face->descender, metrics.y_scale));
        _lineSkip = Ceil26(FT_MulFix(_face->height, metrics.y_scale));
    } else {
        _ascent = Ceil26(metrics.ascender);
        _descent = Ceil26(metrics.descender);
        _lineSkip = Ceil26(metrics.height);
    }
}

FontFace::~FontFace() {
    if (_size != nullptr) FT_Done_Size(_size);
}

void FontFace::Activate() {
    // Another FontFace on the same face may have made its own size current since the last call.
    if (_face->size != _size) FT_Activate_Size(_size);
}

FontFace::Glyph& FontFace::GlyphOf(char32_t c, bool measure) {
    auto [it, inserted] = _glyphs.try_emplace(c);
    Glyph& glyph = it->second;
    if (inserted) glyph.index = FT_Get_Char_Index(_face, c);
    if (measure && !glyph.measured) {
        // Set before the load, so a glyph that fails to load keeps advance 0 and is not tried
        // again. HasGlyph passes measure as false and needs no load.
        glyph.measured = true;
        Activate();
        if (FT_Load_Glyph(_face, glyph.index, _colour ? FT_LOAD_COLOR : FT_LOAD_DEFAULT) == 0)
            glyph.advance = _face->glyph->advance.x;
    }
    return glyph;
}

bool FontFace::HasGlyph(char32_t c) {
    return ok() && GlyphOf(c, false).index != 0;
}

int FontFace::Width(std::string_view text) {
    if (!ok()) return 0;
    long pen = 0;
    unsigned previous = 0;
    const bool kerning = FT_HAS_KERNING(_face);
    Utf8::ForEach(text, [&](char32_t c, size_t, size_t) {
        const Glyph& glyph = GlyphOf(c, true);
        // Index 0 is the missing glyph, and also stands for "nothing before" at the start; neither
        // is kerned.
        if (kerning && previous != 0 && glyph.index != 0) {
            FT_Vector delta{};
            Activate();
            if (FT_Get_Kerning(_face, previous, glyph.index, FT_KERNING_DEFAULT, &delta) == 0) pen += delta.x;
        }
        pen += glyph.advance;
        previous = glyph.index;
    });
    // Rounding once at the end keeps the fractions: three advances of 474 make 1422, or 22 pixels,
    // where rounding each would give 21.
    return Round26(pen);
}

FontFace::Image FontFace::Render(std::string_view text) {
    Image image;
    if (!ok()) return image;
    image.width = Width(text);
    image.height = _ascent - _descent;
    if (image.empty()) return Image{};
    image.argb.assign(static_cast<size_t>(image.width) * image.height, 0x00FFFFFFu);
    long pen = 0;
    unsigned previous = 0;
    const bool kerning = FT_HAS_KERNING(_face);
    Utf8::ForEach(text, [&](char32_t c, size_t, size_t) {
        const Glyph& glyph = GlyphOf(c, true);
        Activate();
        if (kerning && previous != 0 && glyph.index != 0) {
            FT_Vector delta{};
            if (FT_Get_Kerning(_face, previous, glyph.index, FT_KERNING_DEFAULT, &delta) == 0) pen += delta.x;
        }
        previous = glyph.index;
        const long origin = pen;
        pen += glyph.advance;
        // The pen has already moved on, so a glyph that fails to load leaves a gap and the rest
        // keeps its place.
        if (FT_Load_Glyph(_face, glyph.index, (_colour ? FT_LOAD_COLOR : FT_LOAD_DEFAULT) | FT_LOAD_RENDER) !=
            0)
            return;
        const FT_GlyphSlot slot = _face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int left = Round26(origin) + slot->bitmap_left;
        // bitmap_top counts up from the baseline, while row 0 lies the ascent above it. With an
        // ascent of 15, a bitmap_top of 12 starts at row 3; one of 17 gives -2, and the loop then
        // skips the bitmap's first two rows.
        const int top = _ascent - slot->bitmap_top;
        for (int y = std::max(0, -top); y < static_cast<int>(bitmap.rows) && top + y < image.height; ++y) {
            const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
            for (int x = std::max(0, -left); x < static_cast<int>(bitmap.width) && left + x < image.width;
                 ++x) {
                uint32_t& to = image.argb[static_cast<size_t>(top + y) * image.width + left + x];
                if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
                    // Premultiplied in the font, straight here.
                    const unsigned char* p = row + x * 4;
                    const uint32_t a = p[3];
                    // Where glyphs overlap the more opaque pixel wins, with no blending. Leaving
                    // on zero alpha also keeps the division below from dividing by zero.
                    if (a == 0 || a <= (to >> 24)) continue;
                    auto straight = [a](unsigned char v) {
                        return std::min<uint32_t>(255, (v * 255u + a / 2) / a);
                    };
                    to = (a << 24) | (straight(p[2]) << 16) | (straight(p[1]) << 8) | straight(p[0]);
                } else {
                    uint32_t a = 0;
                    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                        a = row[x];
                    } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                        // Eight pixels share a byte, the leftmost in the highest bit: x = 10 reads
                        // bit 5 of byte 1.
                        a = (row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
                    }
                    if (a > (to >> 24)) to = (a << 24) | 0x00FFFFFFu;
                }
            }
        }
    });
    return image;
}
