#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/StoreDamage.h"

namespace {

namespace fs = std::filesystem;

void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store as the game leaves it, with the progress of four won stages.
void StoreAtStageFour(const fs::path& dir) {
    Sql(dir / "prefs.db",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, "
        "text_value TEXT); INSERT INTO prefs VALUES('Stage', 0, 4, NULL); INSERT INTO prefs VALUES('Gold', 0, 40, "
        "NULL);");
}

size_t CountNamed(const fs::path& dir, const std::string& part) {
    size_t n = 0;
    for (const auto& entry : fs::directory_iterator(dir)) n += entry.path().filename().string().find(part) != std::string::npos;
    return n;
}

struct BadState {
    const char* name;
    std::function<void(const fs::path& dir)> make;
    // Part of the message the start must give.
    std::string message;
    // The stage the bot then plays first, counted from 1.
    int firstStage;
    // A file name part that a copy of the bad file, kept beside it, carries; empty when none is kept.
    std::string keptAs;
};

// Each start on bad stored state says what it found in one message, keeps what it could not use, and plays.
TEST(BadStoredStateTest, EachStartSaysWhatItFoundAndPlays) {
    const std::vector<BadState> cases = {
        {"a truncated store",
         [](const fs::path& d) {
             Sql(d / "prefs.db",
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, "
                 "text_value TEXT); CREATE TABLE filler(x); INSERT INTO filler VALUES(randomblob(40000));");
             const std::string bytes = ReadFile(d / "prefs.db");
             WriteFile(d / "prefs.db", bytes.substr(0, bytes.size() / 3));
         },
         "is not a usable database", 1, "prefs.db.corrupt-"},
        {"random bytes for a store",
         [](const fs::path& d) { WriteFile(d / "prefs.db", std::string(5000, '\x5a') + "\x01\x02"); },
         "is not a usable database", 1, "prefs.db.corrupt-"},
        {"a database of another schema",
         [](const fs::path& d) { Sql(d / "prefs.db", "CREATE TABLE scores(player TEXT, points INTEGER)"); },
         "unexpected table layout", 1, "prefs.db.corrupt-"},
        {"a damaged key index",
         [](const fs::path& d) {
             StoreAtStageFour(d);
             DamageKeyIndex(d / "prefs.db");
         },
         "recovered 2 key(s)", 5, "prefs.db.corrupt-"},
        {"a folder where the store goes",
         [](const fs::path& d) { fs::create_directories(d / "prefs.db"); },
         "progress cannot be saved", 1, ""},
        {"a stored stage out of range",
         [](const fs::path& d) {
             Sql(d / "prefs.db",
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, "
                 "text_value TEXT); INSERT INTO prefs VALUES('Stage', 0, -5, NULL);");
         },
         "is outside 0..", 1, ""},
        {"an empty SDK settings file",
         [](const fs::path& d) {
             StoreAtStageFour(d);
             WriteFile(d / "publisher_sdk.json", "");
         },
         "publisher_sdk.json is empty", 5, "publisher_sdk.json.bad-"},
        {"a torn SDK settings file",
         [](const fs::path& d) {
             StoreAtStageFour(d);
             WriteFile(d / "publisher_sdk.json", "{\"channel\": \"desk");
         },
         "is not readable settings", 5, "publisher_sdk.json.bad-"},
        {"a folder where the SDK settings go",
         [](const fs::path& d) {
             StoreAtStageFour(d);
             fs::create_directories(d / "publisher_sdk.json");
         },
         "publisher_sdk.json is not a file", 5, ""},
        {"a folder where the statistics go",
         [](const fs::path& d) {
             StoreAtStageFour(d);
             fs::create_directories(d / "stats.jsonl");
         },
         "cannot append to", 5, ""},
    };
    for (const BadState& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        c.make(dir.path());
        ProcessResult run = RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", "1", "--seed", "3",
                                        "--data-dir", dir.path().string()});
        // The bot's own result (1 for a lost stage) is not what is tested; a crash or a refusal is.
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out.rfind("stage " + std::to_string(c.firstStage) + " ", 0), 0u) << run.out;
        if (!c.keptAs.empty()) EXPECT_EQ(CountNamed(dir.path(), c.keptAs), 1u);
    }
}

}  // namespace
