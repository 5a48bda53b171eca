#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

// The disk flushes of a store in write-ahead-log mode, on a thread of its own: each takes milliseconds to
// tens of them, and the frame that asks for one goes on at once. The thread has its own connection to the
// file; it flushes the log, or folds the log into the database file with a passive checkpoint, which never
// waits for the game's connection and never holds up its commits.
class PrefsCheckpointer {
public:
    PrefsCheckpointer() = default;
    ~PrefsCheckpointer();
    PrefsCheckpointer(const PrefsCheckpointer&) = delete;
    PrefsCheckpointer& operator=(const PrefsCheckpointer&) = delete;

    // Opens the thread's connection on the caller's thread and starts the thread. False when either
    // cannot be had; the caller's connection then checkpoints by itself.
    bool Start(const std::filesystem::path& file);
    // Both return at once; what is asked while the thread works is done again after it.
    // The log flushed to the disk: what was committed so far survives a power cut.
    void RequestFlush();
    // The log folded into the database file (flushed first), so that it starts over.
    void RequestCheckpoint();
    // Waits for a checkpoint under way, then closes the connection: the file can be closed, moved or
    // replaced after it.
    void Stop();
    bool running() const { return _thread.joinable(); }
    // The first commit after the log was folded in completely starts it over and flushes its header,
    // milliseconds long: this makes that commit now, with nothing in it (the file's user version
    // written as it stands), on the caller's thread rather than in the game's next change.
    static bool StartLogOver(sqlite3* db);

    // The first failure since the last call, for the caller to log (the log belongs to the
    // game's thread).
    std::optional<std::string> TakeFailure();

private:
    void Run();
    void Wake(bool& what);
    // Empty when it went well, else what failed.
    std::string FlushLog();

    sqlite3* _db = nullptr;
    std::filesystem::path _file;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _flush = false;
    bool _checkpoint = false;
    bool _stopping = false;
    std::optional<std::string> _failure;
};
