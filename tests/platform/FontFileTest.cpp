/*
 * Checks how font files are held, using what Linux reports in /proc about this process: its memory
 * mappings and its open descriptors. Fonts are opened and drawn from, then both are examined while
 * the library lives, and the descriptors again once it is gone. Files that are no font must fail
 * with a reason and leave nothing open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "PrefsTempDir.h"
#include "platform/text/FontFace.h"
#include "platform/text/FontFile.h"
#include "platform/text/FontLibrary.h"

namespace {

namespace fs = std::filesystem;

std::string Maps() {
    std::ifstream maps("/proc/self/maps");
    return {std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
}

int OpenDescriptors() {
    int count = 0;
    // Listing the folder takes a descriptor itself, which is counted on each call alike, so only
    // the difference between two counts means anything.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// Drawing from a font reads what it needs of the file and maps none of it; letting go of the fonts closes
// their files.
TEST(FontFileTest, FontsAreReadNotMappedAndClosedWithTheLibrary) {
    const char* paths[] = {FontLibrary::defaultFontPath, FontLibrary::defaultLatinFontPath,
                           FontLibrary::defaultEmojiFontPath};
    for (const char* path : paths)
        if (!fs::exists(path)) GTEST_SKIP() << "no font at " << path;
    const int descriptorsBefore = OpenDescriptors();
    {
        FontLibrary fonts;
        ASSERT_NE(fonts.Open(FontLibrary::defaultFontPath, 32), nullptr);
        EXPECT_FALSE(fonts.Open(FontLibrary::defaultFontPath, 32)->Render("关卡完成").empty());
        ASSERT_NE(fonts.Open(FontLibrary::defaultLatinFontPath, 32), nullptr);
        EXPECT_FALSE(fonts.Open(FontLibrary::defaultLatinFontPath, 32)->Render("Molar 42").empty());
        ASSERT_NE(fonts.OpenEmoji(), nullptr);
        EXPECT_FALSE(fonts.OpenEmoji()->Render("😀🦷").empty());
        // Read after drawing and while the fonts are still open, since a mapping made for them
        // could be gone later.
        const std::string maps = Maps();
        for (const char* path : paths) EXPECT_EQ(maps.find(path), std::string::npos) << path << " is mapped";
        // One descriptor for each of the three files, although two of them were asked for twice.
        EXPECT_EQ(OpenDescriptors(), descriptorsBefore + 3);
    }
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
}

TEST(FontFileTest, WhatIsNoFontGivesAReasonAndKeepsNoDescriptor) {
    PrefsTempDir dir;
    {
        std::ofstream(dir.path() / "notes.ttf") << "not a font at all, only words";
        std::ofstream(dir.path() / "empty.ttf");
    }
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    const int descriptorsBefore = OpenDescriptors();
    // The last case is a directory, which Linux lets a process open for reading, so the failure
    // comes only after that and the descriptor must still be given back.
    for (const fs::path& path : {dir.path() / "missing.ttf", dir.path() / "notes.ttf", dir.path() / "empty.ttf",
                                 dir.path()}) {
        SCOPED_TRACE(path.string());
        std::string error;
        EXPECT_EQ(FontFile::Open(library, path.string(), error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
    FT_Done_FreeType(library);
}

}  // namespace
