/*
 * Damages a preferences database on disk by changing key bytes inside its index while leaving the
 * table rows alone. SQLite is used to find the page, then the file is edited as plain bytes.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The key bytes of the index's own page are changed, so the quick check (which leaves index content
// unchecked) passes while no lookup by key finds anything.
inline void DamageKeyIndex(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // Leaving write-ahead mode moves logged pages into the main file, which is the only one edited
    // below.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    int root = 0;
    int pageSize = 0;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'prefs'", -1,
                       &stmt, nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW) root = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW) pageSize = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    ASSERT_GT(root, 0);
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // SQLite numbers pages from 1: root 3 with 4096-byte pages starts at byte 8192.
    const size_t start = static_cast<size_t>(root - 1) * static_cast<size_t>(pageSize);
    ASSERT_LE(start + static_cast<size_t>(pageSize), bytes.size());
    for (const char* key : {"Stage", "Gold"}) {
        const size_t at = bytes.find(key, start);
        // Both keys must lie on the index's root page; a match on a later page, or none, fails
        // here.
        ASSERT_LT(at, start + static_cast<size_t>(pageSize)) << key;
        // "Stage" becomes "Ttage" and "Gold" becomes "Hold".
        bytes[at] = static_cast<char>(bytes[at] + 1);
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

