/*
 * Checks that stored values survive a close, a killed process and a long write-ahead log, and that
 * an unreadable file or value does not stop the store from working. Prefs is one store for the
 * whole process, so the tests open and close it around their work, and inspect or damage its file
 * with plain streams and direct SQLite calls. Captured log lines show what gets reported.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PrefsTempDir.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The stream closes on return, so a later open finds all the bytes.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Works on a connection of its own, outside Prefs. ASSERT_EQ needs a function that returns void,
// so errors are reported here instead of being returned.
void ExecSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// Finds the databases that were set aside, leaving out the -wal, -shm and -journal files that
// SQLite may keep beside one. The result is sorted because a directory iterator promises no order.
std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> moved;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos) {
            moved.push_back(entry.path());
        }
    }
    std::sort(moved.begin(), moved.end());
    return moved;
}

bool LoggedError(const LogCapture& capture, const std::string& text) {
    return std::any_of(capture.lines().begin(), capture.lines().end(),
                       [&](const LogLine& l) { return l.level == LogLevel::Error && l.text == text; });
}

std::string MovedLine(const std::filesystem::path& file, const std::filesystem::path& moved) {
    return "Prefs: moved unusable file " + file.string() + " to " + moved.string() +
           "; starting with an empty store";
}

class PrefsFileTest : public testing::Test {
protected:
    // Runs after a failed assertion too, and before _dir is destroyed, so the next test does not
    // find the store still open on an old file.
    void TearDown() override { Prefs::Close(); }

    PrefsTempDir _dir;
    std::filesystem::path _file = _dir.path() / "prefs.db";
};

TEST_F(PrefsFileTest, ValuesSurviveCloseAndReopen) {
    ASSERT_TRUE(Prefs::Open(_file));
    EXPECT_EQ(Prefs::path(), _file);
    Prefs::SetInt("Stage", 7);
    Prefs::SetString("Name", "小明");
    Prefs::Save();
    // Set after Save and followed by Close alone, so the read below shows that a value is kept
    // without a Save of its own.
    Prefs::SetInt("Coins", 30);
    Prefs::Close();

    ASSERT_TRUE(Prefs::Open(_file));
    EXPECT_EQ(Prefs::GetInt("Stage"), 7);
    EXPECT_EQ(Prefs::GetString("Name"), "小明");
    EXPECT_EQ(Prefs::GetInt("Coins"), 30);
}

// A byte through the pipe tells the parent that SetInt has returned. SIGKILL then gives the child
// no chance to save or close, so the value found afterwards was written out by the set itself. The
// child opens the store after the fork, because an SQLite connection must not be carried across
// one.
TEST_F(PrefsFileTest, SetSurvivesTheProcessBeingKilledRightAfter) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // _exit ends the child without running the exit handlers it inherited from the test
        // program.
        if (!Prefs::Open(_file)) _exit(1);
        Prefs::SetInt("Stage", 7);
        char done = 'x';
        if (write(fds[1], &done, 1) != 1) _exit(1);
        // Keeps the child alive with the store open, so that SIGKILL is what ends it, as the
        // parent checks.
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // instead of blocking.
    close(fds[1]);
    char done = 0;
    ssize_t got;
    do {
        got = read(fds[0], &done, 1);
    } while (got < 0 && errno == EINTR);
    close(fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Checked after the child has been killed and reaped, so a failure here leaves no process
    // behind.
    ASSERT_EQ(got, 1) << "the child did not get to write";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    ASSERT_TRUE(Prefs::Open(_file));
    EXPECT_EQ(Prefs::GetInt("Stage"), 7);
}

// What the database file holds by itself, without its write-ahead log: a copy of it alone, read.
int MainFileInt(const std::filesystem::path& file, const char* key) {
    // SQLite looks for a log under the database's own name plus -wal. Under this new name it finds
    // none and reads the main file alone.
    const std::filesystem::path copy = file.string() + ".alone";
    std::error_code ec;
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return -1;
    sqlite3* db = nullptr;
    // Also the answer for a missing row or a failed read, which the polling caller takes as not
    // there yet.
    int value = -1;
    if (sqlite3_open_v2(copy.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) ==
                SQLITE_OK &&
            sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            value = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    // Called even when the open failed, since SQLite may hand out a handle then too.
    sqlite3_close(db);
    std::filesystem::remove(copy, ec);
    return value;
}

// Past its length limit the write-ahead log is folded into the file off the caller's thread, while the
// store stays open: it does not grow for as long as the game runs.
TEST_F(PrefsFileTest, ALongLogIsFoldedIntoTheFileWhileTheStoreStaysOpen) {
    LogCapture capture;
    ASSERT_TRUE(Prefs::Open(_file));
    Prefs::SetInt("Stage", 7);
    // Stage is written first, and these 1200 sets push the log past its limit. Finding Stage in
    // the main file while the store is open thus shows that folding did not wait for Close.
    for (int i = 0; i < 1200; ++i) Prefs::SetInt("Gold", i);
    int found = -1;
    // Folding runs on another thread, so its result is polled, up to 1000 times with 10 ms
    // between, or about ten seconds.
    for (int wait = 0; wait < 1000 && found != 7; ++wait) {
        found = MainFileInt(_file, "Stage");
        if (found != 7) usleep(10000);
    }
    EXPECT_EQ(found, 7);
    // Folding must not lose or roll back the newest value.
    EXPECT_EQ(Prefs::GetInt("Gold"), 1199);
    Prefs::Close();
    EXPECT_FALSE(std::any_of(capture.lines().begin(), capture.lines().end(),
                             [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

struct UnusableFile {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

const UnusableFile kUnusableFiles[] = {
    {"garbage bytes",
     [](const std::filesystem::path& f) {
         // The zero byte is added separately, because a string built from a literal would end at
         // it.
         WriteBytes(f, std::string("\x01garbage\xff") + std::string(1, '\0') + "not a database");
     }},
    {"a database of someone else's table",
     [](const std::filesystem::path& f) { ExecSql(f, "CREATE TABLE scores(player TEXT, points INTEGER)"); }},
    {"our table with other columns",
     [](const std::filesystem::path& f) {
         ExecSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value BLOB)");
     }},
    {"a truncated database",
     [](const std::filesystem::path& f) {
         // The random blob makes the file several pages long, so its first half still starts with
         // a valid header but lacks pages that belong to it. The Stage value of 3 must not be
         // salvaged: the test expects its own default of -1.
         ExecSql(
             f,
             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, "
             "text_value TEXT); INSERT INTO prefs VALUES('Stage', 0, 3, NULL);"
             "CREATE TABLE filler(x); INSERT INTO filler VALUES(randomblob(20000));");
         std::string bytes = ReadBytes(f);
         WriteBytes(f, bytes.substr(0, bytes.size() / 2));
     }},
};

TEST_F(PrefsFileTest, UnusableFileIsMovedAsideIntactAndAFreshStoreIsUsed) {
    for (const UnusableFile& c : kUnusableFiles) {
        SCOPED_TRACE(c.name);
        // Uses a new directory for each case, because exactly one moved file is expected in it.
        PrefsTempDir dir;
        const std::filesystem::path file = dir.path() / "prefs.db";
        c.make(file);
        const std::string original = ReadBytes(file);

        LogCapture capture;
        ASSERT_TRUE(Prefs::Open(file));
        EXPECT_EQ(Prefs::GetInt("Stage", -1), -1);
        Prefs::SetInt("Stage", 2);
        Prefs::Close();

        std::vector<std::filesystem::path> moved = MovedAside(dir.path());
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), original);
        EXPECT_TRUE(LoggedError(capture, MovedLine(file, moved[0])));
        ASSERT_TRUE(Prefs::Open(file));
        EXPECT_EQ(Prefs::GetInt("Stage", -1), 2);
        Prefs::Close();
    }
}

// Two bad files in quick succession must get different names, or the second move would overwrite
// the first. The contents are sorted because the order of names need not be the order of the
// moves.
TEST_F(PrefsFileTest, EachUnusableFileKeepsItsOwnName) {
    WriteBytes(_file, "first garbage, long enough to not be a header");
    ASSERT_TRUE(Prefs::Open(_file));
    Prefs::Close();
    WriteBytes(_file, "second garbage, also long enough to be rejected");
    ASSERT_TRUE(Prefs::Open(_file));

    std::vector<std::filesystem::path> moved = MovedAside(_dir.path());
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(moved[0]), ReadBytes(moved[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], "first garbage, long enough to not be a header");
    EXPECT_EQ(contents[1], "second garbage, also long enough to be rejected");
}

// Damages single values in a sound database. SQLite keeps text in an integer column as text;
// 1099511627776 is 2 to the power 40, beyond 32 bits; the other two rows get an unusable kind and
// a NULL text. Each such key must act as absent under both getters, while Fine still loads.
TEST_F(PrefsFileTest, UnreadableStoredValueIsAbsentAndWarned) {
    ASSERT_TRUE(Prefs::Open(_file));
    Prefs::SetInt("Text", 1);
    Prefs::SetInt("Huge", 1);
    Prefs::SetInt("Kind", 1);
    Prefs::SetString("Null", "x");
    Prefs::SetInt("Fine", 5);
    Prefs::Close();
    ExecSql(_file,
            "UPDATE prefs SET int_value = 'garbage' WHERE key = 'Text';"
            "UPDATE prefs SET int_value = 1099511627776 WHERE key = 'Huge';"
            "UPDATE prefs SET kind = 7 WHERE key = 'Kind';"
            "UPDATE prefs SET text_value = NULL WHERE key = 'Null';");

    LogCapture capture;
    ASSERT_TRUE(Prefs::Open(_file));
    for (const char* key : {"Text", "Huge", "Kind", "Null"}) {
        EXPECT_EQ(Prefs::GetInt(key, -1), -1) << key;
        EXPECT_EQ(Prefs::GetString(key, "d"), "d") << key;
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
        const std::string warning =
            std::string("Prefs: ignoring the unreadable value stored under key \"") + key + "\"";
        EXPECT_TRUE(std::any_of(capture.lines().begin(), capture.lines().end(), [&](const LogLine& l) {
            return l.level == LogLevel::Warning && l.text == warning;
        })) << key;
    }
    std::vector<Prefs::Entry> all = Prefs::All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].key, "Fine");
    // A new set replaces the damaged value, so the key is usable again.
    Prefs::SetInt("Text", 8);
    EXPECT_EQ(Prefs::GetInt("Text"), 8);
}

// Open does not create the missing parent directory. It returns false, yet sets and gets go on
// working, and the empty path() shows that no file stands behind them.
TEST_F(PrefsFileTest, StoreThatCannotBeCreatedFallsBackToMemory) {
    const std::filesystem::path file = _dir.path() / "missing" / "prefs.db";
    LogCapture capture;
    EXPECT_FALSE(Prefs::Open(file));
    EXPECT_TRUE(Prefs::path().empty());
    EXPECT_TRUE(std::any_of(capture.lines().begin(), capture.lines().end(), [&](const LogLine& l) {
        return l.level == LogLevel::Error && l.text.find(file.string()) != std::string::npos;
    }));
    Prefs::SetInt("Stage", 3);
    EXPECT_EQ(Prefs::GetInt("Stage"), 3);
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

}  // namespace
