/*
 * Loads the same content folders twice, once in place and once through ContentLoader, and compares
 * success, error text and record count. Besides the shipped folder it tries two damaged copies
 * made in a temporary folder and a path that does not exist.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ContentLoader.h"
#include "content/GameContent.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

// Taken by value after each load, since both ways fill the same GameContent assets and the second
// would overwrite the first's count.
struct Outcome {
    bool loaded;
    std::string error;
    size_t records;
};

Outcome InPlace(const fs::path& dir) {
    std::string error;
    const bool loaded = GameContent::Load(dir, &error);
    return {loaded, error, GameContent::assets().size()};
}

Outcome OnItsThread(const fs::path& dir) {
    ContentLoader loader;
    loader.Start(dir);
    std::string error;
    const bool loaded = loader.Finish(&error);
    // The count is read after Finish has handed the result over, not while the loader may still be
    // at work.
    return {loaded, error, GameContent::assets().size()};
}

// The window's start takes the content from a loader thread: the game must get what a load in place
// gives, records and refusals alike.
TEST(ContentLoader, HandsOverWhatALoadInPlaceGives) {
    Log::SetConsoleEnabled(false);
    std::string pattern = (fs::temp_directory_path() / "molar-content-loader-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so the path is taken from pattern only
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const fs::path torn = root / "torn";
    fs::copy(MOLAR_CONTENT_DIR, torn, fs::copy_options::recursive);
    // Leaves JSON that breaks off inside a string. The temporary stream closes at the end of the
    // statement, so the file is complete on disk before any load.
    std::ofstream(torn / "installers" / "StressInstaller.json", std::ios::trunc) << "{\"type\": \"Stress";
    const fs::path noInstaller = root / "no-installer";
    fs::copy(MOLAR_CONTENT_DIR, noInstaller, fs::copy_options::recursive);
    fs::remove(noInstaller / "installers" / "CameraInstaller.json");

    const struct {
        const char* name;
        fs::path dir;
        bool loads;
    } cases[] = {
        {"shipped", MOLAR_CONTENT_DIR, true},
        {"a torn file", torn, false},
        {"an installer missing", noInstaller, false},
        {"no folder", root / "absent", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome expected = InPlace(c.dir);
        // Without this, a folder that failed both ways for the wrong reason would pass as a match.
        ASSERT_EQ(expected.loaded, c.loads) << expected.error;
        const Outcome got = OnItsThread(c.dir);
        EXPECT_EQ(got.loaded, expected.loaded);
        EXPECT_EQ(got.error, expected.error);
        EXPECT_EQ(got.records, expected.records);
    }
    fs::remove_all(root);
}

}  // namespace
