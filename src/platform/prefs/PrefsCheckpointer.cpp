#include "platform/prefs/PrefsCheckpointer.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

PrefsCheckpointer::~PrefsCheckpointer() {
    Stop();
}

bool PrefsCheckpointer::Start(const std::filesystem::path& file) {
    Stop();
    // A library built without its locks cannot have two threads on one file.
    if (sqlite3_threadsafe() == 0) return false;
    // No create flag: the file is the one the game's connection just opened, and a missing one is an
    // error, not a fresh store to make.
    if (sqlite3_open_v2(file.string().c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    // The checkpoint's flushes keep the file whole through a power cut; the commits it folds in were
    // written without one.
    sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    _file = file;
    _flush = false;
    _checkpoint = false;
    _stopping = false;
    try {
        _thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    return true;
}

void PrefsCheckpointer::RequestFlush() {
    Wake(_flush);
}

void PrefsCheckpointer::RequestCheckpoint() {
    Wake(_checkpoint);
}

void PrefsCheckpointer::Wake(bool& what) {
    if (!running()) return;
    {
        std::lock_guard lock(_mutex);
        what = true;
    }
    _wake.notify_one();
}

void PrefsCheckpointer::Stop() {
    if (running()) {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    if (_db != nullptr) {
        sqlite3_close(_db);
        _db = nullptr;
    }
}

std::optional<std::string> PrefsCheckpointer::TakeFailure() {
    std::lock_guard lock(_mutex);
    return std::exchange(_failure, std::nullopt);
}

void PrefsCheckpointer::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _flush || _checkpoint || _stopping; });
        if (_stopping) return;
        const bool checkpoint = std::exchange(_checkpoint, false);
        // A checkpoint flushes the log before it folds it in.
        _flush = false;
        lock.unlock();
        std::string problem;
        if (checkpoint) {
            int logged = 0;
            int folded = 0;
            const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &folded);
            // Busy: another process (the prefs command) checkpoints the same file; the next request
            // folds in whatever that one left.
            if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
                problem = "could not checkpoint " + _file.string() + ": " + sqlite3_errmsg(_db);
            } else if (rc == SQLITE_OK && logged > 0 && folded == logged && !StartLogOver(_db) &&
                       (sqlite3_errcode(_db) & 0xff) != SQLITE_BUSY) {
                // Busy: the game commits this moment, and that commit starts the log over itself.
                problem = "could not start the log of " + _file.string() + " over: " + sqlite3_errmsg(_db);
            }
        } else {
            problem = FlushLog();
        }
        lock.lock();
        if (!problem.empty() && !_failure) _failure = std::move(problem);
    }
}

bool PrefsCheckpointer::StartLogOver(sqlite3* db) {
    sqlite3_stmt* read = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW) {
        version = sqlite3_column_int(read, 0);
    }
    sqlite3_finalize(read);
    if (version < 0) return false;
    const std::string write = "PRAGMA user_version=" + std::to_string(version);
    return sqlite3_exec(db, write.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string PrefsCheckpointer::FlushLog() {
    // The log's file as this connection's own pager holds it, opened by its first read.
    sqlite3_file* log = nullptr;
    if (sqlite3_exec(_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_file_control(_db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK) {
        return "could not flush the log of " + _file.string() + ": " + sqlite3_errmsg(_db);
    }
    if (log == nullptr || log->pMethods == nullptr) return {};
    if (log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) != SQLITE_OK) {
        return "could not flush the log of " + _file.string();
    }
    return {};
}
