#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PrefsTempDir.h"
#include "support/FileBytes.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/text/EmojiCache.h"
#include "platform/text/EmojiSprites.h"
#include "platform/text/FontLibrary.h"

namespace {

bool Logged(const LogCapture& log, std::string_view part) {
    return std::any_of(log.lines().begin(), log.lines().end(),
                       [part](const LogLine& line) { return line.text.find(part) != std::string::npos; });
}

namespace fs = std::filesystem;

Texture2D Picture() {
    Texture2D texture(3, 2);
    std::vector<uint8_t> pixels(3 * 2 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 11);
    texture.SetPixels(pixels);
    return texture;
}

TEST(EmojiCacheTest, AKeptPictureReadsBackAsItWasUnderItsVersionedFolder) {
    PrefsTempDir dir;
    EmojiCache cache(dir.path());
    ASSERT_TRUE(cache.enabled());
    EXPECT_EQ(cache.folder(), dir.path() / "emoji-v1");
    const Texture2D picture = Picture();
    ASSERT_TRUE(cache.Write("😊", 64, picture));
    EXPECT_FALSE(cache.Read("😊", 32).has_value());  // another size is another picture
    EXPECT_EQ(cache.Size("😊", 64), std::make_pair(3, 2));
    EXPECT_FALSE(cache.Size("😊", 32).has_value());
    const auto kept = cache.Read("😊", 64);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->width(), 3);
    EXPECT_EQ(kept->height(), 2);
    EXPECT_EQ(kept->pixels(), picture.pixels());
}

TEST(EmojiCacheTest, ADamagedFileReadsAsAbsentWithALogLine) {
    struct Case {
        const char* name;
        std::function<void(std::vector<char>&)> damage;
        // Whether the header alone still gives a size: only the pixels tell a changed one.
        bool sizeRead;
    };
    const std::vector<Case> cases = {
        {"cut short", [](std::vector<char>& b) { b.resize(b.size() - 5); }, false},
        {"too long", [](std::vector<char>& b) { b.push_back('x'); }, false},
        {"a pixel changed", [](std::vector<char>& b) { b.back() = static_cast<char>(b.back() ^ 0x40); },
         true},
        {"another kind of file", [](std::vector<char>& b) { b[0] = 'P'; }, false},
        {"a huge size claimed", [](std::vector<char>& b) { b[8] = b[9] = b[10] = static_cast<char>(0x7f); },
         false},
        {"empty", [](std::vector<char>& b) { b.clear(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsTempDir dir;
        EmojiCache cache(dir.path());
        ASSERT_TRUE(cache.Write("🦷", 128, Picture()));
        const fs::path file = cache.FileFor("🦷", 128);
        std::vector<char> bytes = FileBytes(file);
        c.damage(bytes);
        StoreFileBytes(file, bytes);
        EXPECT_EQ(cache.Size("🦷", 128).has_value(), c.sizeRead);
        LogCapture log;
        EXPECT_FALSE(cache.Read("🦷", 128).has_value());
        EXPECT_TRUE(Logged(log, "is drawn again"));
        // Written again, it is good again.
        ASSERT_TRUE(cache.Write("🦷", 128, Picture()));
        EXPECT_TRUE(cache.Read("🦷", 128).has_value());
    }
}

// A start reads only the size of a kept emoji; its pixels come from the file when it is first drawn.
TEST(EmojiCacheTest, ASpriteOfAKeptEmojiReadsItsPixelsOnFirstUse) {
    PrefsTempDir dir;
    EmojiCache cache(dir.path());
    const Texture2D picture = Picture();
    // Sizes no other test asks for: the sprites are kept for the process.
    ASSERT_TRUE(cache.Write("🦷", 71, picture));
    ASSERT_TRUE(cache.Write("🦷", 72, picture));
    EmojiSprites::SetCacheDirectory(dir.path());
    const Sprite* kept = EmojiSprites::Get("🦷", 71);
    const Sprite* damaged = EmojiSprites::Get("🦷", 72);
    EmojiSprites::SetCacheDirectory({});
    for (const Sprite* sprite : {kept, damaged}) {
        ASSERT_NE(sprite->texture, nullptr);
        EXPECT_FALSE(sprite->texture->painted());
        EXPECT_EQ(sprite->rect.width, 3);
        EXPECT_EQ(sprite->rect.height, 2);
    }
    EXPECT_EQ(kept->texture->pixels(), picture.pixels());
    // Damaged after the start: drawn again from the font, in the size the sprite was given.
    std::vector<char> bytes = FileBytes(cache.FileFor("🦷", 72));
    bytes.back() = static_cast<char>(bytes.back() ^ 0x40);
    StoreFileBytes(cache.FileFor("🦷", 72), bytes);
    LogCapture log;
    EXPECT_EQ(damaged->texture->pixels().size(), picture.pixels().size());
    EXPECT_TRUE(Logged(log, "is drawn again"));
}

// Drawn on the first run for its size and kept; the sprite holds no pixels until it is shown, and then
// has the kept picture's.
TEST(EmojiCacheTest, AnEmojiDrawnTheFirstTimeIsKeptAndItsPixelsWaitForItsFirstUse) {
    if (!fs::exists(FontLibrary::defaultEmojiFontPath)) GTEST_SKIP() << "no emoji font";
    PrefsTempDir dir;
    EmojiCache cache(dir.path());
    EmojiSprites::SetCacheDirectory(dir.path());
    const Sprite* sprite = EmojiSprites::Get("🦷", 74);
    EmojiSprites::SetCacheDirectory({});
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_FALSE(sprite->texture->painted());
    const std::optional<Texture2D> kept = cache.Read("🦷", 74);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(sprite->rect.width, kept->width());
    EXPECT_EQ(sprite->rect.height, kept->height());
    EXPECT_GT(kept->width(), 74 / 2);
    EXPECT_EQ(sprite->texture->pixels(), kept->pixels());
}

// A run that shows nothing neither draws emoji nor reads the ones kept.
TEST(EmojiCacheTest, WithDrawingOffASpriteHasNoPictureAndNothingIsReadOrKept) {
    PrefsTempDir dir;
    EmojiCache cache(dir.path());
    ASSERT_TRUE(cache.Write("🦷", 73, Picture()));
    EmojiSprites::SetCacheDirectory(dir.path());
    EmojiSprites::SetDrawing(false);
    const Sprite* kept = EmojiSprites::Get("🦷", 73);
    const Sprite* unknown = EmojiSprites::Get("😊", 73);
    EmojiSprites::SetDrawing(true);
    EmojiSprites::SetCacheDirectory({});
    for (const Sprite* sprite : {kept, unknown}) {
        EXPECT_EQ(sprite->texture, nullptr);
        EXPECT_EQ(sprite->rect.width, 0);
    }
    EXPECT_FALSE(fs::exists(cache.FileFor("😊", 73)));
}

TEST(EmojiCacheTest, WithoutAFolderNothingIsKept) {
    EmojiCache cache({});
    EXPECT_FALSE(cache.enabled());
    EXPECT_FALSE(cache.Write("😊", 64, Picture()));
    EXPECT_FALSE(cache.Read("😊", 64).has_value());
}

}  // namespace
