#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "PrefsTempDir.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "support/StoreDamage.h"

namespace {

// Faults of the disk and the folder, injected under SQLite as the default file system while a test
// holds a FaultVfs: every file SQLite opens goes through it.
enum class Fault { None, DiskFull, ReadError, SideFilesUnopenable, ReadOnlyFile };

class FaultVfs {
public:
    explicit FaultVfs(Fault fault) {
        _fault = fault;
        _real = sqlite3_vfs_find(nullptr);
        _vfs = *_real;
        _vfs.zName = "molar-fault";
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.xOpen = Open;
        sqlite3_vfs_register(&_vfs, 1);
    }
    ~FaultVfs() {
        sqlite3_vfs_unregister(&_vfs);
        sqlite3_vfs_register(_real, 1);
    }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        File* wrapper = reinterpret_cast<File*>(file);
        wrapper->base.pMethods = nullptr;
        wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
        const bool side = (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) != 0;
        if (_fault == Fault::SideFilesUnopenable && side) return SQLITE_CANTOPEN;
        if (_fault == Fault::ReadOnlyFile && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE)) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int rc = _real->xOpen(_real, name, wrapper->real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        _methods = *wrapper->real->pMethods;
        _methods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        _methods.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            if (_fault == Fault::ReadError) return SQLITE_IOERR_READ;
            return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
        };
        _methods.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            if (_fault == Fault::DiskFull) return SQLITE_FULL;
            return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
        };
        _methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        _methods.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
        _methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        _methods.xLock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); };
        _methods.xUnlock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); };
        _methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        _methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        _methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        _methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        // A full disk first shows when the shared-memory file cannot grow; side files include it.
        _methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            if (_fault == Fault::DiskFull) return SQLITE_IOERR_SHMSIZE;
            if (_fault == Fault::SideFilesUnopenable) return SQLITE_CANTOPEN;
            return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
        };
        _methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        };
        _methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        _methods.xShmUnmap = [](sqlite3_file* f, int remove) {
            return Real(f)->pMethods->xShmUnmap(Real(f), remove);
        };
        // Memory-mapped reads would bypass xRead.
        _methods.iVersion = 2;
        wrapper->base.pMethods = &_methods;
        return SQLITE_OK;
    }

    static inline Fault _fault = Fault::None;
    static inline sqlite3_vfs* _real = nullptr;
    static inline sqlite3_vfs _vfs{};
    static inline sqlite3_io_methods _methods{};
};

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool AnythingMovedAside(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    }
    return false;
}

bool Logged(const LogCapture& capture, const std::string& part) {
    return std::any_of(capture.lines().begin(), capture.lines().end(),
                       [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

// A healthy store with progress in it, closed the way the game closes it.
void MakeHealthyStore(const std::filesystem::path& file) {
    ASSERT_TRUE(Prefs::Open(file));
    Prefs::SetInt("Stage", 5);
    Prefs::SetInt("Gold", 120);
    Prefs::Save();
    Prefs::Close();
}

struct KeptFile {
    const char* name;
    Fault fault;
    // Whether the progress can still be read this run (the file itself is readable).
    bool readable;
    // A store left in the rollback-journal mode, which the open then switches to a write-ahead log.
    bool rollbackJournal = false;
};

const KeptFile kKeptFiles[] = {
    {"a full disk", Fault::DiskFull, true},
    {"an I/O error on reading", Fault::ReadError, false},
    {"side files that cannot be opened", Fault::SideFilesUnopenable, true},
    {"a read-only file", Fault::ReadOnlyFile, true},
    {"a write-ahead log that cannot be opened", Fault::SideFilesUnopenable, true, true},
};

TEST(PrefsFaultTest, TroubleOutsideTheFileKeepsItAndSaysProgressCannotBeSaved) {
    for (const KeptFile& c : kKeptFiles) {
        SCOPED_TRACE(c.name);
        PrefsTempDir dir;
        const std::filesystem::path file = dir.path() / "prefs.db";
        MakeHealthyStore(file);
        if (c.rollbackJournal) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        const std::string original = ReadBytes(file);
        // Every connection the failed open made must be gone with the store.
        const sqlite3_int64 memoryBefore = sqlite3_memory_used();
        {
            FaultVfs faults(c.fault);
            LogCapture capture;
            EXPECT_FALSE(Prefs::Open(file));
            EXPECT_TRUE(Logged(capture, "progress cannot be saved"));
            EXPECT_EQ(Prefs::GetInt("Stage", -1), c.readable ? 5 : -1);
            // The run goes on in memory.
            Prefs::SetInt("Stage", 9);
            EXPECT_EQ(Prefs::GetInt("Stage"), 9);
            Prefs::Close();
        }
        EXPECT_EQ(sqlite3_memory_used(), memoryBefore);
        EXPECT_FALSE(AnythingMovedAside(dir.path()));
        EXPECT_EQ(ReadBytes(file), original);
        ASSERT_TRUE(Prefs::Open(file));
        EXPECT_EQ(Prefs::GetInt("Stage"), 5);
        EXPECT_EQ(Prefs::GetInt("Gold"), 120);
        Prefs::Close();
    }
}

TEST(PrefsFaultTest, DamagedKeyIndexIsSetAsideAndItsValuesCarriedOver) {
    PrefsTempDir dir;
    const std::filesystem::path file = dir.path() / "prefs.db";
    MakeHealthyStore(file);
    DamageKeyIndex(file);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        ASSERT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok")
            << "the damage must be one the quick check misses";
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    LogCapture capture;
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_TRUE(AnythingMovedAside(dir.path()));
    EXPECT_TRUE(Logged(capture, "recovered 2 key(s)"));
    EXPECT_EQ(Prefs::GetInt("Stage"), 5);
    Prefs::SetInt("Gold", 130);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_EQ(Prefs::GetInt("Gold"), 130);
    EXPECT_EQ(Prefs::GetInt("Stage"), 5);
    Prefs::Close();
}

// Files the fuzzer made that passed the open checks of their time, each with a schema row whose type is
// held as a blob, so that the file looked like a fresh one: one whose first write then tripped on a damaged
// page, one whose table is not ours. Each must be set aside, and a write land in the fresh file and stay
// there for the next start.
TEST(PrefsFaultTest, DamageTheOpenChecksOnceMissedNeverCostsAWrite) {
    for (const char* name : {"damaged-page.db", "schema-as-blob.db"}) {
        SCOPED_TRACE(name);
        PrefsTempDir dir;
        const std::filesystem::path file = dir.path() / "prefs.db";
        std::filesystem::copy_file(
            std::filesystem::path(MOLAR_CONTENT_DIR).parent_path() / "fuzz" / "corpus" / "fuzz_prefs_file" / name,
            file);
        ASSERT_TRUE(Prefs::Open(file));
        Prefs::SetString("UnlockedToothSkins", "0;1");
        EXPECT_EQ(Prefs::GetString("UnlockedToothSkins"), "0;1");
        EXPECT_TRUE(AnythingMovedAside(dir.path()));
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(file));
        EXPECT_EQ(Prefs::GetString("UnlockedToothSkins"), "0;1");
        Prefs::Close();
    }
}

// A file whose header says this SQLite may read but not write it is kept, and the run plays on a copy in
// memory: the copy must take the run's writes, which a copy of the file's pages, header and all, refused.
TEST(PrefsFaultTest, AFileWhoseHeaderForbidsWritingStillTakesTheRunsWritesInMemory) {
    PrefsTempDir dir;
    const std::filesystem::path file = dir.path() / "prefs.db";
    std::filesystem::copy_file(std::filesystem::path(MOLAR_CONTENT_DIR).parent_path() / "fuzz" / "corpus" /
                                   "fuzz_prefs_file" / "read-only-header.db",
                               file);
    LogCapture capture;
    EXPECT_FALSE(Prefs::Open(file));
    EXPECT_TRUE(Logged(capture, "progress cannot be saved"));
    Prefs::SetString("UnlockedToothSkins", "0;1");
    EXPECT_EQ(Prefs::GetString("UnlockedToothSkins"), "0;1");
    EXPECT_FALSE(AnythingMovedAside(dir.path()));
    Prefs::Close();
}

TEST(PrefsFaultTest, StoredNumbersAreBroughtIntoTheirRangeOnce) {
    struct Case {
        int stored;
        int expected;
    };
    const Case cases[] = {{2147483647, 1000}, {-5, 0}, {-2147483647 - 1, 0}, {7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::OpenInMemory();
        Prefs::SetInt("Stage", c.stored);
        LogCapture capture;
        EXPECT_EQ(Prefs::GetIntInRange("Stage", 0, 0, 1000), c.expected);
        EXPECT_EQ(Prefs::GetIntInRange("Stage", 0, 0, 1000), c.expected);
        const auto warnings = std::count_if(capture.lines().begin(), capture.lines().end(),
                                            [](const LogLine& l) { return l.level == LogLevel::Warning; });
        EXPECT_EQ(warnings, c.stored == c.expected ? 0 : 1);
        Prefs::Close();
    }
}

}  // namespace
