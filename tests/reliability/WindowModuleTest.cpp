#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/Process.h"

namespace {

namespace fs = std::filesystem;

// The dynamic loader names every library it starts; a headless run draws nothing and plays into a silent
// service, so none of the window's, sound's or GL's may be among them.
TEST(WindowModuleTest, AHeadlessRunStartsNoWindowAudioOrGlLibrary) {
    TempDirectory dir;
    ProcessResult run = RunProcess({"/usr/bin/env", "LD_DEBUG=libs", MOLAR_BINARY, "--headless", "--frames",
                                    "2", "--data-dir", (dir.path() / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    const std::regex started(R"(calling init: (\S+))");
    const std::regex windowSide(R"(/lib(SDL2|GL|EGL|X11|xcb|asound|pulse|wayland|imgui|stb)[^/]*$)");
    std::vector<std::string> libraries;
    for (auto it = std::sregex_iterator(run.err.begin(), run.err.end(), started);
         it != std::sregex_iterator(); ++it)
        libraries.push_back((*it)[1]);
    ASSERT_TRUE(std::any_of(libraries.begin(), libraries.end(), [](const std::string& path) {
        return path.find("/libc.so") != std::string::npos;
    })) << "the loader listed no libraries";
    for (const std::string& path : libraries) EXPECT_FALSE(std::regex_search(path, windowSide)) << path;
}

// The window's code is looked for beside the binary and nowhere else: not in the working directory, not
// on the loader's search path.
TEST(WindowModuleTest, TheWindowModuleIsTakenOnlyFromBesideTheBinary) {
    TempDirectory dir;
    const fs::path binary = dir.path() / "bin" / "molar";
    const fs::path elsewhere = dir.path() / "elsewhere";
    fs::create_directories(binary.parent_path());
    fs::create_directories(elsewhere);
    fs::copy_file(MOLAR_BINARY, binary);
    const fs::path module = fs::path(MOLAR_BINARY).parent_path() / "molar-window.so";
    ASSERT_TRUE(fs::exists(module));
    fs::copy_file(module, elsewhere / "molar-window.so");

    ProcessResult run = RunProcess(
        {"/usr/bin/env", "-C", elsewhere.string(),
         "LD_LIBRARY_PATH=" + elsewhere.string() + ":" + module.parent_path().string(), binary.string(),
         "--content-dir", MOLAR_CONTENT_DIR, "--frames", "1", "--data-dir", (dir.path() / "data").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(
        run.err.find("cannot load the window module " + (binary.parent_path() / "molar-window.so").string()),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("try --headless"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

}  // namespace
