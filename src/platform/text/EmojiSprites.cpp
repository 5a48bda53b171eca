#include "platform/text/EmojiSprites.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/text/EmojiCache.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRasterizer.h"

namespace {

struct EmojiSprite {
    Texture2D texture;
    Sprite sprite;
};

// The line the emoji was drawn on has room for descenders; the sprite keeps only the emoji.
Texture2D CropToContent(const Texture2D& texture) {
    const int w = texture.width();
    const int h = texture.height();
    const std::vector<uint8_t>& px = texture.pixels();
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (px[(static_cast<size_t>(y) * w + x) * 4 + 3] == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return texture;
    const int cw = maxX - minX + 1;
    const int ch = maxY - minY + 1;
    std::vector<uint8_t> out(static_cast<size_t>(cw) * ch * 4);
    for (int y = 0; y < ch; ++y) {
        const auto from =
            px.begin() + static_cast<ptrdiff_t>(((static_cast<size_t>(minY + y) * w) + minX) * 4);
        std::copy_n(from, cw * 4, out.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * cw * 4));
    }
    Texture2D cropped(cw, ch);
    cropped.SetPixels(std::move(out));
    return cropped;
}

EmojiCache& Cache() {
    static auto* cache = new EmojiCache({});
    return *cache;
}

bool& Drawing() {
    static bool drawing = true;
    return drawing;
}

}  // namespace

void EmojiSprites::SetCacheDirectory(const std::filesystem::path& dataCache) {
    Cache() = EmojiCache(dataCache);
}

void EmojiSprites::SetDrawing(bool drawing) {
    Drawing() = drawing;
}

namespace {

// Drawn from the emoji font and kept for the next run; empty when the font cannot draw it.
Texture2D Draw(const EmojiCache& cache, const std::string& emojiUtf8, int pixelSize) {
    // A rasterizer of its own, gone with the drawing: one kept for the process would hold every emoji
    // a second time, uncropped, beside the sprite's copy. The fonts stay open in the shared library.
    TextRasterizer rasterizer(FontLibrary::Shared());
    const TextRasterizer::RenderedText& image = rasterizer.Render(emojiUtf8, "", std::max(1, pixelSize), 0);
    if (image.emoji.width() == 0) {
        Log::Warning("EmojiSprites: cannot draw '" + emojiUtf8 + "' as an emoji");
        return {};
    }
    Texture2D drawn = CropToContent(image.emoji);
    cache.Write(emojiUtf8, pixelSize, drawn);
    return drawn;
}

// The picture in the corner of one of the size the sprite was given, cut or padded with clear.
std::vector<uint8_t> Fit(const Texture2D& picture, int width, int height) {
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4, 0);
    const int w = std::min(width, picture.width());
    const int h = std::min(height, picture.height());
    for (int y = 0; y < h; ++y) {
        const auto from =
            picture.pixels().begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * picture.width() * 4);
        std::copy_n(from, w * 4, out.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * width * 4));
    }
    return out;
}

}  // namespace

const Sprite* EmojiSprites::Get(const std::string& emojiUtf8, int pixelSize) {
    // Never freed: images may point at these sprites until the very end.
    static auto* sprites = new std::map<std::pair<std::string, int>, std::unique_ptr<EmojiSprite>>();
    auto [it, inserted] = sprites->try_emplace({emojiUtf8, pixelSize});
    if (!inserted) return &it->second->sprite;

    auto& made = it->second = std::make_unique<EmojiSprite>();
    made->sprite.name = "emoji " + emojiUtf8;
    if (!Drawing()) return &made->sprite;
    int width = 0, height = 0;
    if (const std::optional<std::pair<int, int>> kept = Cache().Size(emojiUtf8, pixelSize)) {
        // Most emoji are not on the first screens: their pixels are read when first drawn.
        width = kept->first;
        height = kept->second;
    } else {
        // Drawn now for its size (and kept in the cache); its pixels too are let go until it is shown.
        const Texture2D drawn = Draw(Cache(), emojiUtf8, pixelSize);
        if (drawn.width() == 0) return &made->sprite;
        width = drawn.width();
        height = drawn.height();
    }
    made->texture = Texture2D(width, height);
    // Read back from the cache, or drawn again without one. A file whose pixels turn out damaged is drawn
    // again into the size its header promised.
    made->texture.SetPainter([cache = Cache(), emojiUtf8, pixelSize, width, height] {
        if (std::optional<Texture2D> read = cache.Read(emojiUtf8, pixelSize);
            read && read->width() == width && read->height() == height)
            return read->pixels();
        return Fit(Draw(cache, emojiUtf8, pixelSize), width, height);
    });
    made->texture.name = made->sprite.name;
    made->sprite.texture = &made->texture;
    made->sprite.rect =
        Rect(0, 0, static_cast<float>(made->texture.width()), static_cast<float>(made->texture.height()));
    return &made->sprite;
}
