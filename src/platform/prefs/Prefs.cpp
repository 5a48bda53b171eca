#include "platform/prefs/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/LocalTimestamp.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsCheckpointer.h"

namespace {

constexpr int kKindInt = 0;
constexpr int kKindString = 1;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "int_value INTEGER, text_value TEXT)";

// SQLite's own figure for its automatic checkpoints: pages of write-ahead log past which it is folded in.
constexpr int kCheckpointPages = 1000;

// SQLite keeps its own side files next to the database; they belong to it and move with it.
constexpr const char* kSideFiles[] = {"-wal", "-journal", "-shm"};

struct PrefsState {
    sqlite3* db = nullptr;
    std::filesystem::path file;
    // A broken value read every frame would otherwise flood the log.
    std::set<std::string, std::less<>> warnedKeys;
    // What each key read so far holds (or that it holds nothing): the game reads some keys every frame,
    // and every write goes through here, so the database is asked once per key.
    std::map<std::string, std::optional<Prefs::Entry>, std::less<>> cache;
    // Moves on whenever a cached answer is dropped, which every change of the store does.
    std::uint64_t revision = 0;
    // Keys whose stored number was out of range, said once each.
    std::set<std::string, std::less<>> clamped;
    bool damageChecked = false;
    // Checkpoints of the open file, off the game's thread; not running for a store in memory, one that
    // is not in write-ahead-log mode, or where no thread could be had.
    PrefsCheckpointer checkpointer;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Owns one prepared statement; every failure is kept in the connection's error message.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (db != nullptr && sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(_stmt);
            _stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return _stmt != nullptr; }
    sqlite3_stmt* get() const { return _stmt; }

    bool BindText(int index, std::string_view text) {
        if (_stmt == nullptr || text.size() > static_cast<size_t>(INT_MAX)) return false;
        return sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }
    bool BindInt(int index, int64_t value) {
        return _stmt != nullptr && sqlite3_bind_int64(_stmt, index, value) == SQLITE_OK;
    }
    bool BindNull(int index) { return _stmt != nullptr && sqlite3_bind_null(_stmt, index) == SQLITE_OK; }
    int Step() { return _stmt == nullptr ? SQLITE_MISUSE : sqlite3_step(_stmt); }

private:
    sqlite3_stmt* _stmt = nullptr;
};

std::string ErrorText(sqlite3* db) {
    return db == nullptr ? "no database" : sqlite3_errmsg(db);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// sqlite3_close refuses a connection with a statement still open and sqlite3_close_v2 only defers the
// close until that statement is finalized, which nobody would do: finalize what is left, then close.
void CloseConnection(sqlite3* db, const std::filesystem::path& file) {
    if (db == nullptr || sqlite3_close(db) == SQLITE_OK) return;
    int left = 0;
    while (sqlite3_stmt* stmt = sqlite3_next_stmt(db, nullptr)) {
        sqlite3_finalize(stmt);
        ++left;
    }
    Log::Warning(fmt::format("Prefs: {} statement(s) were still open on {}", left,
                             file.empty() ? std::string(":memory:") : file.string()));
    if (sqlite3_close(db) != SQLITE_OK) {
        Log::Error(fmt::format("Prefs: could not close {}: {}", file.string(), ErrorText(db)));
        sqlite3_close_v2(db);
    }
}

void ReportCheckpointFailure() {
    if (std::optional<std::string> failure = State().checkpointer.TakeFailure()) {
        Log::Error("Prefs: " + *failure);
    }
}

void CloseDb() {
    PrefsState& state = State();
    // Before the file is closed, moved aside or replaced: the thread's connection holds it too.
    state.checkpointer.Stop();
    ReportCheckpointFailure();
    CloseConnection(state.db, state.file);
    state.db = nullptr;
    state.file.clear();
    state.warnedKeys.clear();
    state.cache.clear();
    ++state.revision;
    state.clamped.clear();
    state.damageChecked = false;
}

void OpenMemoryStore() {
    CloseDb();
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK || !Exec(db, kCreateTable)) {
        Log::Error(fmt::format("Prefs: could not create an in-memory store: {}", ErrorText(db)));
        sqlite3_close(db);
        return;
    }
    State().db = db;
}

sqlite3* Db() {
    if (State().db == nullptr) OpenMemoryStore();
    return State().db;
}

enum class OpenOutcome { Ready, ReadOnly, Unusable, Failed };

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Failed;
    sqlite3* db = nullptr;
    std::string problem;
    // What could still be read from a file set aside, for the fresh store.
    std::vector<Prefs::Entry> salvaged;
    bool wal = false;
};

// Only these say that the file's own bytes are not a database: a full disk, an I/O error, a lock, a
// permission or side files that cannot be opened say nothing about it, and moving it aside would lose a
// healthy store.
bool BlamesFile(int code) {
    return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

// The outcome of a failed statement, read before anything else can overwrite the connection's code.
OpenOutcome Classify(sqlite3* db) {
    return BlamesFile(sqlite3_extended_errcode(db)) ? OpenOutcome::Unusable : OpenOutcome::Failed;
}

// Unusable when the check runs and finds damage; Failed when it cannot run for another reason.
std::optional<OpenOutcome> CheckFails(sqlite3* db, const char* pragma, std::string* problem) {
    Statement check(db, pragma);
    if (!check.ok() || check.Step() != SQLITE_ROW) {
        const OpenOutcome outcome = Classify(db);
        *problem = ErrorText(db);
        return outcome;
    }
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") {
        *problem = "integrity check failed: " + verdict;
        return OpenOutcome::Unusable;
    }
    return std::nullopt;
}

// Either no tables at all (a fresh file) or exactly our table with our columns.
std::optional<OpenOutcome> LayoutFails(sqlite3* db, std::string* problem, bool* hasTable = nullptr) {
    auto failed = [&] {
        const OpenOutcome outcome = Classify(db);
        *problem = ErrorText(db);
        return outcome;
    };
    // Read as text whatever their stored type: a damaged schema row whose type or name is held as a blob
    // would otherwise match nothing, and the file would pass for a fresh one.
    Statement tables(db,
                     "SELECT CAST(name AS TEXT) FROM sqlite_master WHERE CAST(type AS TEXT) = 'table' AND "
                     "substr(CAST(name AS TEXT), 1, 7) <> 'sqlite_'");
    if (!tables.ok()) return failed();
    std::vector<std::string> names;
    int rc;
    while ((rc = tables.Step()) == SQLITE_ROW) names.push_back(ColumnText(tables.get(), 0));
    if (rc != SQLITE_DONE) return failed();
    if (names.empty()) {
        // Only a file with no schema at all is a fresh one.
        Statement anything(db, "SELECT count(*) FROM sqlite_master");
        if (!anything.ok() || anything.Step() != SQLITE_ROW) return failed();
        if (sqlite3_column_int(anything.get(), 0) == 0) return std::nullopt;
        *problem = "unexpected table layout";
        return OpenOutcome::Unusable;
    }
    if (hasTable != nullptr) *hasTable = true;
    if (names.size() != 1 || names[0] != "prefs") {
        *problem = "unexpected table layout";
        return OpenOutcome::Unusable;
    }
    struct Column {
        const char* name;
        const char* type;
        int pk;
    };
    const Column expected[] = {
        {"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"int_value", "INTEGER", 0}, {"text_value", "TEXT", 0}};
    Statement info(db, "PRAGMA table_info(prefs)");
    if (!info.ok()) return failed();
    size_t index = 0;
    bool matches = true;
    while (matches && (rc = info.Step()) == SQLITE_ROW) {
        matches = index < std::size(expected) && ColumnText(info.get(), 1) == expected[index].name &&
                  ColumnText(info.get(), 2) == expected[index].type &&
                  sqlite3_column_int(info.get(), 5) == expected[index].pk;
        ++index;
    }
    if (matches && rc != SQLITE_DONE) return failed();
    if (!matches || index != std::size(expected)) {
        *problem = "unexpected table layout";
        return OpenOutcome::Unusable;
    }
    return std::nullopt;
}

std::optional<Prefs::Entry> ReadRow(sqlite3_stmt* stmt);

// The quick check leaves the key index unchecked, and a damaged one passes it while every lookup of a
// key then misses. Every stored key is read by a scan of the table and looked up again by key, the way
// the store reads; when one is missed the full integrity check decides.
std::optional<OpenOutcome> KeysFail(sqlite3* db, std::string* problem, std::vector<Prefs::Entry>* rows) {
    auto failed = [&] {
        const OpenOutcome outcome = Classify(db);
        *problem = ErrorText(db);
        return outcome;
    };
    std::vector<std::string> keys;
    {
        Statement scan(db, "SELECT key, kind, int_value, text_value FROM prefs NOT INDEXED");
        if (!scan.ok()) return failed();
        int rc;
        while ((rc = scan.Step()) == SQLITE_ROW) {
            keys.push_back(ColumnText(scan.get(), 0));
            if (std::optional<Prefs::Entry> entry = ReadRow(scan.get())) rows->push_back(std::move(*entry));
        }
        if (rc != SQLITE_DONE) return failed();
    }
    std::string missed;
    for (const std::string& key : keys) {
        Statement lookup(db, "SELECT count(*) FROM prefs WHERE key = ?1");
        if (!lookup.BindText(1, key)) return failed();
        if (lookup.Step() != SQLITE_ROW) {
            if (BlamesFile(sqlite3_extended_errcode(db))) {
                missed = key;
                break;
            }
            return failed();
        }
        if (sqlite3_column_int(lookup.get(), 0) != 1) {
            missed = key;
            break;
        }
    }
    if (missed.empty()) return std::nullopt;
    if (std::optional<OpenOutcome> outcome = CheckFails(db, "PRAGMA integrity_check", problem))
        return outcome;
    *problem = "the key \"" + missed + "\" cannot be found by its index";
    return OpenOutcome::Unusable;
}

OpenResult TryOpenFile(const std::filesystem::path& file) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    OpenResult result;
    sqlite3* db = nullptr;
    auto fail = [&](OpenOutcome outcome, std::string problem) {
        // A statement of the caller may still be open here: the connection goes
        // once it is finalized, where sqlite3_close would refuse and leave it open for good.
        sqlite3_close_v2(db);
        // A file that was not there cannot be set aside: whatever failed was not its content.
        result.outcome = existed ? outcome : OpenOutcome::Failed;
        result.problem = std::move(problem);
        return result;
    };
    int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        return fail(BlamesFile(rc) ? OpenOutcome::Unusable : OpenOutcome::Failed, ErrorText(db));
    }
    sqlite3_extended_result_codes(db, 1);
    // Another molar process (the prefs command beside a running game) may hold the lock for a moment.
    sqlite3_busy_timeout(db, 2000);

    std::string problem;
    // Checked before any pragma below writes to the file, so a file we move aside keeps its bytes.
    if (auto outcome = CheckFails(db, "PRAGMA quick_check", &problem)) return fail(*outcome, problem);
    bool hasTable = false;
    if (auto outcome = LayoutFails(db, &problem, &hasTable)) return fail(*outcome, problem);
    if (hasTable) {
        if (auto outcome = KeysFail(db, &problem, &result.salvaged)) return fail(*outcome, problem);
    }
    result.salvaged.clear();

    // SQLite falls back to read-only on a file it may not write, and every write would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        result.outcome = OpenOutcome::ReadOnly;
        result.db = db;
        result.problem = "the file is read-only";
        return result;
    }

    std::string journalMode;
    {
        // Finished before anything is written: while it is open, a fresh file's writes still go to the
        // rollback journal.
        Statement mode(db, "PRAGMA journal_mode=WAL");
        if (!mode.ok() || mode.Step() != SQLITE_ROW) return fail(Classify(db), ErrorText(db));
        journalMode = ColumnText(mode.get(), 0);
    }
    result.wal = journalMode == "wal";
    if (!result.wal) {
        // The rollback journal needs synchronous=FULL to stay whole through a power cut: slower, as safe.
        Log::Warning(fmt::format("Prefs: {} stays in {} journal mode", file.string(), journalMode));
    }
    // In write-ahead-log mode a commit is written to the log without waiting for the disk: it survives a
    // killed process (the system holds the write), and a power cut can lose the last commits but never
    // damages the file. Waiting for the disk at every commit would stall the frame that made it.
    if (!Exec(db, result.wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL")) {
        return fail(OpenOutcome::Failed, ErrorText(db));
    }
    // A log that a clean close removed is started here, where waiting for the disk stalls no frame.
    if (result.wal && !PrefsCheckpointer::StartLogOver(db)) return fail(Classify(db), ErrorText(db));
    if (!Exec(db, kCreateTable)) return fail(OpenOutcome::Failed, ErrorText(db));
    result.outcome = OpenOutcome::Ready;
    result.db = db;
    return result;
}

// Past this many pages of log a checkpoint is asked of the thread, in place of SQLite's own, which
// would run it inside the commit. Not sooner: the first commit after a checkpoint starts the log over and
// flushes its header on the game's thread, once per this many pages.
int OnWalCommit(void*, sqlite3*, const char*, int pages) {
    if (pages >= kCheckpointPages) State().checkpointer.RequestCheckpoint();
    return SQLITE_OK;
}

// The store from now on: its file's checkpoints move to a thread of their own where one can be had.
void Adopt(const OpenResult& result, const std::filesystem::path& file) {
    PrefsState& state = State();
    state.db = result.db;
    state.file = file;
    if (result.wal && state.checkpointer.Start(file)) sqlite3_wal_hook(result.db, OnWalCommit, nullptr);
}

// A store that cannot be written this run still shows the player's progress: what can be read of the
// file is copied into the memory store, whose changes end with the run.
bool InsertRows(sqlite3* db, const std::vector<Prefs::Entry>& rows);

// Row by row rather than as a copy of the file's pages: a page copy would bring the file's own header
// along, and a header that marks the file read-only would make the memory store refuse every write too.
bool CopyFrom(sqlite3* source) {
    OpenMemoryStore();
    std::string problem;
    if (CheckFails(source, "PRAGMA quick_check", &problem) || LayoutFails(source, &problem)) return false;
    std::vector<Prefs::Entry> rows;
    {
        Statement scan(source, "SELECT key, kind, int_value, text_value FROM prefs");
        if (!scan.ok()) return false;
        int rc;
        while ((rc = scan.Step()) == SQLITE_ROW) {
            if (std::optional<Prefs::Entry> row = ReadRow(scan.get())) rows.push_back(std::move(*row));
        }
        // A fresh file has no table yet: nothing to copy.
        if (rc != SQLITE_DONE) return false;
    }
    if (!InsertRows(State().db, rows)) {
        OpenMemoryStore();
        return false;
    }
    return true;
}

std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    return uri;
}

int CopyIntoMemory(const std::filesystem::path& file, sqlite3* source) {
    bool copied = source != nullptr && CopyFrom(source);
    std::error_code ec;
    if (source == nullptr && std::filesystem::is_regular_file(file, ec)) {
        // A store in write-ahead-log mode whose side files cannot be made (a read-only folder, a full
        // disk) still reads as its main file, which is what its last clean close left in it.
        const std::string names[] = {file.string(), FileUri(file) + "?immutable=1"};
        for (const std::string& name : names) {
            sqlite3* opened = nullptr;
            const int flags = SQLITE_OPEN_READONLY | (name.starts_with("file:") ? SQLITE_OPEN_URI : 0);
            if (sqlite3_open_v2(name.c_str(), &opened, flags, nullptr) == SQLITE_OK) {
                sqlite3_extended_result_codes(opened, 1);
                copied = CopyFrom(opened);
            }
            sqlite3_close(opened);
            if (copied) break;
        }
    }
    if (!copied) {
        OpenMemoryStore();
        return 0;
    }
    Statement count(State().db, "SELECT count(*) FROM prefs");
    return count.Step() == SQLITE_ROW ? sqlite3_column_int(count.get(), 0) : 0;
}

bool NameIsTaken(const std::filesystem::path& candidate) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return true;
    for (const char* suffix : kSideFiles) {
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate.string() + suffix, ec)))
            return true;
    }
    return false;
}

bool MoveAside(const std::filesystem::path& file, std::filesystem::path* moved, std::string* problem) {
    const std::string base = file.string() + ".corrupt-" + LocalTimestamp();
    std::filesystem::path candidate = base;
    for (int n = 2; NameIsTaken(candidate); ++n) candidate = base + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(file, candidate, ec);
    if (ec) {
        *problem = "cannot rename it to " + candidate.string() + ": " + ec.message();
        return false;
    }
    *moved = candidate;
    // A stale journal or log left beside a fresh database would be replayed into it.
    for (const char* suffix : kSideFiles) {
        const std::filesystem::path side = file.string() + suffix;
        if (!std::filesystem::exists(std::filesystem::symlink_status(side, ec))) continue;
        std::filesystem::rename(side, candidate.string() + suffix, ec);
        if (ec) {
            *problem = "cannot move " + side.string() + " aside: " + ec.message();
            return false;
        }
    }
    return true;
}

std::optional<Prefs::Entry> ReadRow(sqlite3_stmt* stmt) {
    Prefs::Entry entry{ColumnText(stmt, 0), false, 0, {}};
    const bool kindReadable = sqlite3_column_type(stmt, 1) == SQLITE_INTEGER;
    const int64_t kind = kindReadable ? sqlite3_column_int64(stmt, 1) : -1;
    if (kind == kKindInt && sqlite3_column_type(stmt, 2) == SQLITE_INTEGER) {
        const int64_t value = sqlite3_column_int64(stmt, 2);
        if (value >= INT32_MIN && value <= INT32_MAX) {
            entry.isInt = true;
            entry.intValue = static_cast<int>(value);
            return entry;
        }
    } else if (kind == kKindString && sqlite3_column_type(stmt, 3) == SQLITE_TEXT) {
        entry.stringValue = ColumnText(stmt, 3);
        return entry;
    }
    if (State().warnedKeys.insert(entry.key).second) {
        Log::Warning(fmt::format("Prefs: ignoring the unreadable value stored under key \"{}\"", entry.key));
    }
    return std::nullopt;
}

// A read or write that fails on damage the open check did not see: the full integrity check says what
// it is, once a run, and the next start sets the file aside.
void CheckAfterFailure(sqlite3* db) {
    PrefsState& state = State();
    if (state.file.empty() || state.damageChecked || !BlamesFile(sqlite3_extended_errcode(db))) return;
    state.damageChecked = true;
    std::string problem;
    if (CheckFails(db, "PRAGMA integrity_check", &problem)) {
        Log::Error(
            fmt::format("Prefs: {} is damaged ({}); progress cannot be saved, and the next start sets "
                        "the file aside",
                        state.file.string(), problem));
    }
}

bool InsertRows(sqlite3* db, const std::vector<Prefs::Entry>& rows) {
    for (const Prefs::Entry& row : rows) {
        Statement insert(db,
                         "INSERT OR REPLACE INTO prefs(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4)");
        const bool bound = insert.BindText(1, row.key) && insert.BindInt(2, row.isInt ? kKindInt : kKindString) &&
                           (row.isInt ? insert.BindInt(3, row.intValue) && insert.BindNull(4)
                                      : insert.BindNull(3) && insert.BindText(4, row.stringValue));
        if (!bound || insert.Step() != SQLITE_DONE) return false;
    }
    return true;
}

// A write that fails on damage the open check did not see would lose every change of the rest of the run:
// the file is set aside at once, what can still be read of it is carried into a fresh one, and the caller
// makes its write there. False when the failure is not the file's damage, or was already dealt with.
bool ReplaceDamagedFile(sqlite3* db) {
    static bool replacing = false;
    PrefsState& state = State();
    if (replacing || state.file.empty() || !BlamesFile(sqlite3_extended_errcode(db))) return false;
    replacing = true;
    const std::string damage = ErrorText(db);
    std::vector<Prefs::Entry> rows;
    {
        Statement scan(db, "SELECT key, kind, int_value, text_value FROM prefs NOT INDEXED");
        while (scan.ok() && scan.Step() == SQLITE_ROW) {
            if (std::optional<Prefs::Entry> row = ReadRow(scan.get())) rows.push_back(std::move(*row));
        }
    }
    const std::filesystem::path file = state.file;
    CloseDb();
    std::filesystem::path moved;
    std::string problem;
    OpenResult fresh{OpenOutcome::Failed, nullptr, {}, {}};
    if (MoveAside(file, &moved, &problem)) fresh = TryOpenFile(file);
    if (fresh.outcome == OpenOutcome::Ready && InsertRows(fresh.db, rows)) {
        Adopt(fresh, file);
        Log::Error(fmt::format("Prefs: {} is damaged ({}); moved to {}, {} key(s) carried into a fresh store",
                               file.string(), damage, moved.string(), rows.size()));
    } else {
        if (fresh.db != nullptr) sqlite3_close(fresh.db);
        OpenMemoryStore();
        InsertRows(state.db, rows);
        Log::Error(fmt::format("Prefs: {} is damaged ({}) and no fresh file could take its place ({}); "
                               "progress cannot be saved, this run keeps {} key(s) in memory",
                               file.string(), damage, problem.empty() ? fresh.problem : problem, rows.size()));
    }
    replacing = false;
    return true;
}

std::optional<Prefs::Entry> ReadFromDatabase(std::string_view key) {
    sqlite3* db = Db();
    Statement select(db, "SELECT key, kind, int_value, text_value FROM prefs WHERE key = ?1");
    if (!select.BindText(1, key)) {
        Log::Error(fmt::format("Prefs: could not read key \"{}\": {}", key, ErrorText(db)));
        return std::nullopt;
    }
    int rc = select.Step();
    if (rc == SQLITE_ROW) return ReadRow(select.get());
    if (rc != SQLITE_DONE) {
        Log::Error(fmt::format("Prefs: could not read key \"{}\": {}", key, ErrorText(db)));
        CheckAfterFailure(db);
    }
    return std::nullopt;
}

std::optional<Prefs::Entry> Read(std::string_view key) {
    auto& cache = State().cache;
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    std::optional<Prefs::Entry> entry = ReadFromDatabase(key);
    cache.emplace(std::string(key), entry);
    return entry;
}

void Forget(std::string_view key) {
    auto& cache = State().cache;
    auto found = cache.find(key);
    if (found != cache.end()) cache.erase(found);
    ++State().revision;
}

// Said before the change is committed, so that a trace of the run, flushed at each such line, is never
// behind the store: a kill leaves the store holding every change the trace names, or all but the last.
void AnnounceChange(std::string_view change) {
    if (!State().file.empty()) Log::Debug(fmt::format("Prefs: {}", change));
}

void Write(std::string_view key, int kind, int value, std::string_view text) {
    Forget(key);
    sqlite3* db = Db();
    AnnounceChange(kind == kKindInt ? fmt::format("set {:?} = {}", key, value)
                                    : fmt::format("set {:?} = {:?}", key, text));
    bool stored = false;
    {
        Statement upsert(db,
                         "INSERT OR REPLACE INTO prefs(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4)");
        const bool bound = upsert.BindText(1, key) && upsert.BindInt(2, kind) &&
                           (kind == kKindInt ? upsert.BindInt(3, value) && upsert.BindNull(4)
                                             : upsert.BindNull(3) && upsert.BindText(4, text));
        stored = bound && upsert.Step() == SQLITE_DONE;
    }
    if (!stored) {
        Log::Error(fmt::format("Prefs: could not store key \"{}\": {}", key, ErrorText(db)));
        // The failed statement is gone, so the damaged file's connection can be closed.
        if (ReplaceDamagedFile(db)) {
            Write(key, kind, value, text);
            return;
        }
        CheckAfterFailure(db);
        return;
    }
    State().warnedKeys.erase(std::string(key));
}

}  // namespace

bool Prefs::Open(const std::filesystem::path& file) {
    CloseDb();
    OpenResult result = TryOpenFile(file);
    std::vector<Entry> salvaged;
    std::filesystem::path moved;
    if (result.outcome == OpenOutcome::Unusable) {
        Log::Warning(fmt::format("Prefs: {} is not a usable database: {}", file.string(), result.problem));
        salvaged = std::move(result.salvaged);
        std::string problem;
        if (MoveAside(file, &moved, &problem)) {
            Log::Error(fmt::format("Prefs: moved unusable file {} to {}; starting with an empty store",
                                   file.string(), moved.string()));
            result = TryOpenFile(file);
        } else {
            result = {OpenOutcome::Failed, nullptr, problem, {}};
        }
    }
    if (result.outcome == OpenOutcome::ReadOnly) {
        const int keys = CopyIntoMemory(file, result.db);
        sqlite3_close(result.db);
        Log::Error(
            fmt::format("Prefs: {} is read-only: progress cannot be saved; this run reads its {} key(s) "
                        "and keeps its changes in memory",
                        file.string(), keys));
        return false;
    }
    if (result.outcome != OpenOutcome::Ready) {
        const int keys = CopyIntoMemory(file, nullptr);
        Log::Error(
            fmt::format("Prefs: could not open {} ({}); the file is kept as it is, progress cannot be "
                        "saved and preferences will last only for this run ({} key(s) read)",
                        file.string(), result.problem, keys));
        return false;
    }
    Adopt(result, file);
    if (!salvaged.empty()) {
        for (const Entry& entry : salvaged) {
            Write(entry.key, entry.isInt ? kKindInt : kKindString, entry.intValue, entry.stringValue);
        }
        Log::Warning(fmt::format("Prefs: recovered {} key(s) from {} into the fresh store", salvaged.size(),
                                 moved.string()));
    }
    return true;
}

void Prefs::OpenInMemory() {
    OpenMemoryStore();
}

void Prefs::Close() {
    CloseDb();
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    std::optional<Entry> entry = Read(key);
    return entry && entry->isInt ? entry->intValue : defaultValue;
}

int Prefs::GetIntInRange(std::string_view key, int defaultValue, int min, int max) {
    const int stored = GetInt(key, defaultValue);
    const int value = std::clamp(stored, min, max);
    if (value != stored && State().clamped.emplace(key).second) {
        Log::Warning(fmt::format("Prefs: the stored \"{}\" of {} is outside {}..{}; using {}", key, stored,
                                 min, max, value));
    }
    return value;
}

void Prefs::SetInt(std::string_view key, int value) {
    Write(key, kKindInt, value, {});
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<Entry> entry = Read(key);
    return entry && !entry->isInt ? entry->stringValue : std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Write(key, kKindString, 0, value);
}

bool Prefs::HasKey(std::string_view key) {
    return Read(key).has_value();
}

void Prefs::DeleteKey(std::string_view key) {
    Forget(key);
    sqlite3* db = Db();
    AnnounceChange(fmt::format("delete {:?}", key));
    Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
    if (!remove.BindText(1, key) || remove.Step() != SQLITE_DONE) {
        Log::Error(fmt::format("Prefs: could not delete key \"{}\": {}", key, ErrorText(db)));
    }
}

void Prefs::DeleteAll() {
    State().cache.clear();
    ++State().revision;
    sqlite3* db = Db();
    AnnounceChange("delete all");
    if (db == nullptr || !Exec(db, "DELETE FROM prefs")) {
        Log::Error(fmt::format("Prefs: could not delete all keys: {}", ErrorText(db)));
    }
}

void Prefs::Save() {
    PrefsState& state = State();
    if (state.db == nullptr || state.file.empty()) return;
    ReportCheckpointFailure();
    if (state.checkpointer.running()) {
        state.checkpointer.RequestFlush();
        return;
    }
    // Without the thread: passive, so that it never waits for another process's readers.
    if (sqlite3_wal_checkpoint_v2(state.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK) {
        Log::Error(fmt::format("Prefs: could not checkpoint {}: {}", state.file.string(), ErrorText(state.db)));
    }
}

std::vector<Prefs::Entry> Prefs::All() {
    std::vector<Entry> entries;
    sqlite3* db = Db();
    Statement select(db, "SELECT key, kind, int_value, text_value FROM prefs ORDER BY key");
    if (!select.ok()) {
        Log::Error(fmt::format("Prefs: could not list keys: {}", ErrorText(db)));
        return entries;
    }
    int rc;
    while ((rc = select.Step()) == SQLITE_ROW) {
        if (std::optional<Entry> entry = ReadRow(select.get())) entries.push_back(std::move(*entry));
    }
    if (rc != SQLITE_DONE) Log::Error(fmt::format("Prefs: could not list keys: {}", ErrorText(db)));
    return entries;
}

std::uint64_t Prefs::revision() {
    return State().revision;
}

std::filesystem::path Prefs::path() {
    return State().file;
}
