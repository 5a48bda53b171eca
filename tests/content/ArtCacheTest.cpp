/*
 * Checks that ArtCache paints a picture once, keeps it in a file and reads it back later, and that
 * a damaged file is painted anew. Kept wraps a painter in another painter, and nothing happens
 * until the result is called; hence the second pair of parentheses after each Kept call. Counting
 * supplies painters that record how often they ran, which tells a cached picture from a painted
 * one. The cache folder is static state that the fixture sets before each test and clears after
 * it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "content/ArtCache.h"
#include "content/SettingsSwitchesBuilder.h"
#include "content/SkinArt.h"
#include "platform/PrefsTempDir.h"
#include "support/FileBytes.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Resources.h"

namespace {

namespace fs = std::filesystem;

// A 3 × 2 picture whose bytes tell apart which painting made it, counting how often it was painted.
Texture2D::Painter Counting(int* paints, uint8_t shade = 1) {
    // The counter is captured as a pointer and must outlive the painter. Bytes step by 11 from the
    // shade and wrap at 256: shade 1 starts 1, 12, 23, while shade 7 starts 7, 18, 29.
    return [paints, shade] {
        ++*paints;
        std::vector<uint8_t> pixels(3 * 2 * 4);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 11 + shade);
        return pixels;
    };
}

class ArtCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ArtCache::SetDirectory(dir.path()); }
    // Clearing the folder keeps later tests in the same process from using a directory that goes
    // away with this fixture.
    void TearDown() override { ArtCache::SetDirectory({}); }

    PrefsTempDir dir;
};

TEST_F(ArtCacheTest, APictureIsPaintedOnceAndReadBackAtTheNextStart) {
    int paints = 0;
    const std::vector<uint8_t> painted = ArtCache::Kept("UI_Gear", 3, 2, Counting(&paints))();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(fs::exists(dir.path() / ("art-v" + std::to_string(ArtCache::version)) / "UI_Gear.rgba"));
    // A later run's painter: the same picture, without painting.
    EXPECT_EQ(ArtCache::Kept("UI_Gear", 3, 2, Counting(&paints))(), painted);
    EXPECT_EQ(paints, 1);
    // Another name is another picture.
    ArtCache::Kept("UI_Pill", 3, 2, Counting(&paints))();
    EXPECT_EQ(paints, 2);
}

TEST_F(ArtCacheTest, ABadFileIsPaintedAgainAndKeptGoodAgain) {
    struct Case {
        const char* name;
        std::function<void(std::vector<char>&)> damage;
    };
    // Each entry edits the stored bytes in place. Swapping bytes 8 and 12 leaves the length as it
    // was, so a check of the file's length alone would miss it.
    const std::vector<Case> cases = {
        {"cut short", [](std::vector<char>& b) { b.resize(b.size() - 5); }},
        {"too long", [](std::vector<char>& b) { b.push_back('x'); }},
        {"a pixel changed", [](std::vector<char>& b) { b.back() = static_cast<char>(b.back() ^ 0x40); }},
        {"another kind of file", [](std::vector<char>& b) { b[0] = 'P'; }},
        {"another size claimed", [](std::vector<char>& b) { std::swap(b[8], b[12]); }},
        {"empty", [](std::vector<char>& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The index in the list gives each case its own file. It relies on c being a reference
        // into cases, not a copy.
        const std::string name = std::string("Art_") + std::to_string(&c - cases.data());
        int paints = 0;
        ArtCache::Kept(name, 3, 2, Counting(&paints, 1))();
        const fs::path file = ArtCache::FileFor(name);
        std::vector<char> bytes = FileBytes(file);
        c.damage(bytes);
        StoreFileBytes(file, bytes);
        // What the recipe paints now, not what the damaged file held.
        const std::vector<uint8_t> fresh = Counting(&paints, 7)();
        paints = 0;
        EXPECT_EQ(ArtCache::Kept(name, 3, 2, Counting(&paints, 7))(), fresh);
        EXPECT_EQ(paints, 1);
        // Shade 9 would give other bytes, so equality with fresh shows that the repaired file was
        // read and this painter never ran.
        EXPECT_EQ(ArtCache::Kept(name, 3, 2, Counting(&paints, 9))(), fresh);
        EXPECT_EQ(paints, 1);
    }
}

TEST_F(ArtCacheTest, WithoutAFolderEveryStartPaintsAndNothingIsWritten) {
    // Undoes what SetUp set; an empty path turns keeping off.
    ArtCache::SetDirectory({});
    int paints = 0;
    ArtCache::Kept("UI_Gear", 3, 2, Counting(&paints))();
    ArtCache::Kept("UI_Gear", 3, 2, Counting(&paints))();
    EXPECT_EQ(paints, 2);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(ArtCacheTest, ANameCannotLeadOutOfTheFolder) {
    for (const char* name : {"../prefs.db", "/tmp/x", "a/../../b"}) {
        SCOPED_TRACE(name);
        // Joining such a name to the folder as it stands would give another parent directory, so
        // FileFor has to change it first.
        EXPECT_EQ(ArtCache::FileFor(name).parent_path(), ArtCache::Folder());
    }
}

// Registering the art paints nothing: each picture is painted when something first shows or reads it.
TEST_F(ArtCacheTest, RegisteredIconsAndSkinsWaitForTheirFirstUse) {
    // Cleared before registering, so that the sprites found below come from this test's
    // registration and not from an earlier one whose textures were already painted.
    Resources::Clear();
    SettingsSwitchesBuilder::Register();
    SkinArt::Register();
    const std::vector<std::string> names = {SettingsSwitchesBuilder::gear, SettingsSwitchesBuilder::soundOff,
                                            SettingsSwitchesBuilder::notificationsOn, SkinArt::ChairIcon(3)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Sprite* sprite = Resources::Find<Sprite>(name);
        ASSERT_TRUE(sprite != nullptr && sprite->texture != nullptr);
        EXPECT_FALSE(sprite->texture->painted());
        EXPECT_FALSE(fs::exists(ArtCache::FileFor(name)));
        // Reading a pixel is the first use and sets off the painting. The centre must not be fully
        // transparent, so an empty picture fails too.
        EXPECT_GT(sprite->texture->GetPixel(sprite->texture->width() / 2, sprite->texture->height() / 2).a,
                  0);
        EXPECT_TRUE(fs::exists(ArtCache::FileFor(name)));
    }
}

}  // namespace
