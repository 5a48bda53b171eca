#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The player's small persistent settings and progress (ints and strings by key), kept in one SQLite
// file; every change is written to it before the call returns, without waiting for the disk: a killed
// process loses nothing, a power cut at most the last changes, and the file stays whole.
class Prefs {
public:
    // A file that is not a database of ours, or whose key index is damaged, is moved aside (never deleted)
    // and a fresh one takes its place, with whatever keys could still be read. Any other trouble (a full
    // disk, an I/O error, a read-only file or folder, side files that cannot be opened) keeps the file as
    // it is: false, and this run reads a copy of it in memory, whose changes are not saved.
    static bool Open(const std::filesystem::path& file);
    // A fresh empty store that lasts until Close; also what Get/Set fall back to when nothing is open.
    static void OpenInMemory();
    static void Close();

    // A key holding the other type, or a stored value that cannot be read, gives the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    // A stored number outside min..max is brought to the nearer end (said once per key): counters the
    // game adds to or shows plus one must not overflow.
    static int GetIntInRange(std::string_view key, int defaultValue, int min, int max);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Asks for what was written so far to be flushed to the disk, on a thread of its own; returns at once.
    // Not needed against a killed process, only against a power cut.
    static void Save();

    struct Entry {
        std::string key;
        bool isInt;
        int intValue;
        std::string stringValue;
    };
    // Readable entries sorted by key (byte order of the UTF-8 text).
    static std::vector<Entry> All();
    // Changes whenever a key may have changed (a write, a delete, another store opened or closed): a value
    // read every frame can be kept until this moves on.
    static std::uint64_t revision();
    // Empty when the store is in memory.
    static std::filesystem::path path();
};
