/*
 * Gives a test an empty directory under the system's temporary folder for as long as the object
 * lives.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

// A directory of its own for one test, named after it and removed with everything in it afterwards.
class PrefsTempDir {
public:
    PrefsTempDir() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes running side by side apart; two objects alive in one
        // test would share a path.
        std::string name =
            "molar-prefs-" + std::to_string(getpid()) + "-" + test->test_suite_name() + "-" + test->name();
        // Parameterised test names contain slashes, which would otherwise become nested
        // directories.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        _path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~PrefsTempDir() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    PrefsTempDir(const PrefsTempDir&) = delete;
    PrefsTempDir& operator=(const PrefsTempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};
