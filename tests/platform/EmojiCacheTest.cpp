#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "PrefsTempDir.h"
#include "platform/log/Log.h"
#include "platform/text/EmojiCache.h"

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

std::vector<char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Store(const fs::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(EmojiCacheTest, AKeptPictureReadsBackAsItWasUnderItsVersionedFolder) {
    PrefsTempDir dir;
    EmojiCache cache(dir.path());
    ASSERT_TRUE(cache.enabled());
    EXPECT_EQ(cache.folder(), dir.path() / "emoji-v1");
    const Texture2D picture = Picture();
    ASSERT_TRUE(cache.Write("😊", 64, picture));
    EXPECT_FALSE(cache.Read("😊", 32).has_value());  // another size is another picture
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
    };
    const std::vector<Case> cases = {
        {"cut short", [](std::vector<char>& b) { b.resize(b.size() - 5); }},
        {"too long", [](std::vector<char>& b) { b.push_back('x'); }},
        {"a pixel changed", [](std::vector<char>& b) { b.back() = static_cast<char>(b.back() ^ 0x40); }},
        {"another kind of file", [](std::vector<char>& b) { b[0] = 'P'; }},
        {"a huge size claimed", [](std::vector<char>& b) { b[8] = b[9] = b[10] = static_cast<char>(0x7f); }},
        {"empty", [](std::vector<char>& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsTempDir dir;
        EmojiCache cache(dir.path());
        ASSERT_TRUE(cache.Write("🦷", 128, Picture()));
        const fs::path file = cache.FileFor("🦷", 128);
        std::vector<char> bytes = Bytes(file);
        c.damage(bytes);
        Store(file, bytes);
        LogCapture log;
        EXPECT_FALSE(cache.Read("🦷", 128).has_value());
        EXPECT_TRUE(Logged(log, "is drawn again"));
        // Written again, it is good again.
        ASSERT_TRUE(cache.Write("🦷", 128, Picture()));
        EXPECT_TRUE(cache.Read("🦷", 128).has_value());
    }
}

TEST(EmojiCacheTest, WithoutAFolderNothingIsKept) {
    EmojiCache cache({});
    EXPECT_FALSE(cache.enabled());
    EXPECT_FALSE(cache.Write("😊", 64, Picture()));
    EXPECT_FALSE(cache.Read("😊", 64).has_value());
}

}  // namespace
