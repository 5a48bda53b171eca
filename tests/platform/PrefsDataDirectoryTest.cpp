/*
 * Checks which data directory the environment leads to, and how that directory is created or
 * refused. The placement test changes process-wide variables, which a scoped helper restores after
 * each case, so later cases and tests do not see them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "PrefsTempDir.h"
#include "platform/prefs/DataDirectory.h"

namespace {

// Sets or unsets a variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Keeps name as a pointer, so the text must outlive the object, as a literal does. The old
    // value is copied because setenv may invalidate what getenv returned. An empty _old means the
    // variable was unset, and the destructor unsets it again.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataDirectoryTest, DefaultPrefersXdgDataHomeOverHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset. With neither variable set the result is
    // an empty path, which Ensure refuses in the next test.
    const Case cases[] = {
        {"/xdg/data", "/home/ana", "/xdg/data/molar"},
        {nullptr, "/home/ana", "/home/ana/.local/share/molar"},
        {"", "/home/ana", "/home/ana/.local/share/molar"},
        {"relative/data", "/home/ana", "/home/ana/.local/share/molar"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataDirectory::Default().string(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(DataDirectoryTest, EnsureCreatesParentsAndReportsWhatBlocksIt) {
    PrefsTempDir dir;
    std::string error;
    const std::filesystem::path nested = dir.path() / "a" / "b" / "molar";
    EXPECT_TRUE(DataDirectory::Ensure(nested, &error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(DataDirectory::Ensure(nested, &error)) << "an existing directory is fine";
    EXPECT_EQ(DataDirectory::PrefsFile(nested), nested / "prefs.db");

    const std::filesystem::path blocked = dir.path() / "file";
    std::ofstream(blocked) << "not a directory";
    // No directory can be made beneath a plain file.
    EXPECT_FALSE(DataDirectory::Ensure(blocked / "molar", &error));
    EXPECT_NE(error.find(blocked.string()), std::string::npos) << error;
    EXPECT_FALSE(DataDirectory::Ensure("", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
