#include "engine/platform/Store.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/base/FloatText.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Json.h"
#include "engine/platform/StoreFile.h"

namespace fs = std::filesystem;

namespace tg {
namespace {

constexpr const char* kFileName = "store.db";
constexpr int kFormatVersion = 1;

// Type codes in the table's `type` column.
int typeCode(const StoreValue& v) { return static_cast<int>(v.index()) + 1; }

// The array must follow the order of StoreValue's alternatives, since v.index() picks from it: a
// float has index 2 and gives StoreType::Float. typeCode depends on the same order.
StoreType typeOfValue(const StoreValue& v) {
    static constexpr StoreType kTypes[] = {StoreType::Int, StoreType::Bool, StoreType::Float, StoreType::Text};
    return kTypes[v.index()];
}

// Owns one prepared statement for a scope. A failed prepare leaves stmt null, which the bool test
// shows, and finalizing null does nothing. Copying is barred because two owners would finalize the
// same statement.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt != nullptr; }
};

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

bool isLockedOut(int rc) {
    // The connection reports extended codes, whose low byte is the primary one:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

constexpr const char* kLockedProblem = "the save file is locked by another program";

// Up to `most` keys for a log line: "A, B, C and 4 more".
template <class Map>
std::string someKeys(const Map& entries, size_t most = 8) {
    std::string out;
    size_t n = 0;
    for (const auto& entry : entries) {
        if (n == most) return out + " and " + std::to_string(entries.size() - most) + " more";
        out += (n++ ? ", " : "") + entry.first;
    }
    return out;
}

bool bindValue(sqlite3_stmt* s, int index, const StoreValue& v) {
    switch (v.index()) {
        case 0: return sqlite3_bind_int64(s, index, std::get<int32_t>(v)) == SQLITE_OK;
        case 1: return sqlite3_bind_int(s, index, std::get<bool>(v) ? 1 : 0) == SQLITE_OK;
        case 2: return sqlite3_bind_double(s, index, std::get<float>(v)) == SQLITE_OK;
        default: {
            const std::string& t = std::get<std::string>(v);
            return sqlite3_bind_text(s, index, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT) == SQLITE_OK;
        }
    }
}

// Rebuilds a value from its type code, the variant index plus one: 1 int, 2 bool, 3 float, 4 text.
// These numbers live in saved files, so reordering StoreValue's alternatives would make old
// entries read as another type. An unknown code or an int outside 32 bits gives nullopt.
std::optional<StoreValue> readValue(sqlite3_stmt* s, int typeColumn, int valueColumn) {
    switch (sqlite3_column_int(s, typeColumn)) {
        case 1: {
            sqlite3_int64 n = sqlite3_column_int64(s, valueColumn);
            if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return std::nullopt;
            return StoreValue(static_cast<int32_t>(n));
        }
        case 2: return StoreValue(sqlite3_column_int(s, valueColumn) != 0);
        case 3: return StoreValue(static_cast<float>(sqlite3_column_double(s, valueColumn)));
        case 4: {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, valueColumn));
            return StoreValue(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, valueColumn))));
        }
        default: return std::nullopt;
    }
}

}  // namespace

namespace storefile {

// Reads every row; false when the file cannot be read as our table.
bool loadRows(sqlite3* db, std::map<std::string, StoreValue>& out, std::string& error) {
    Statement q(db, "SELECT key, type, value FROM kv");
    if (!q) {
        error = sqlite3_errmsg(db);
        return false;
    }
    // A bad row is skipped and stays in the file, but a step error fails the whole load. `out` may
    // then hold some of the rows, so both callers here pass a scratch map.
    int rc;
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
        auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(q.stmt, 0)));
        if (auto v = readValue(q.stmt, 1, 2))
            out[key] = std::move(*v);
        else
            log::warn("store: entry \"%s\" has an unknown type or range; skipped", key.c_str());
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

// Percent-encodes the path so that '?', '#' and '%' in it are not read as URI syntax: "/a b"
// becomes "file:/a%20b?immutable=1". The flag tells SQLite that the file cannot change, so it
// takes no locks.
std::string immutableUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out + "?immutable=1";
}

bool readVerified(const std::string& name, std::map<std::string, StoreValue>& out, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK) {
        Statement check(db, "PRAGMA integrity_check");
        rc = check ? sqlite3_step(check.stmt) : sqlite3_errcode(db);
        if (rc == SQLITE_ROW)
            if (auto* v = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0))) verdict = v;
    }
    bool ok = rc == SQLITE_ROW && verdict == "ok";
    std::map<std::string, StoreValue> loaded;
    if (!ok)
        error = rc == SQLITE_ROW ? "integrity check: " + verdict
                                 : std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    else if (!(ok = loadRows(db, loaded, error)))
        error = "not a store: " + error;
    sqlite3_close(db);
    if (ok) out = std::move(loaded);
    // The integrity check reports one problem a line; a reason must fit one line.
    for (size_t at; (at = error.find('\n')) != std::string::npos;) error.replace(at, 1, "; ");
    return ok;
}

std::string diskFullText(int code, int systemErrno, std::optional<uintmax_t> freeBytes) {
    constexpr uintmax_t kNeeds = Store::kWalLimitBytes + (32u << 10);  // the log at its limit, its index
    const int primary = code & 0xff;
    const bool noSpace = systemErrno == ENOSPC || systemErrno == EDQUOT;
    // SQLite says "full" for a write that found no room, but only "disk I/O error" when the
    // log's index or a sync meets a full disk: then the free space tells.
    if (primary != SQLITE_FULL && !(primary == SQLITE_IOERR && (noSpace || (freeBytes && *freeBytes < kNeeds))))
        return {};
    auto kb = [](uintmax_t bytes) { return std::to_string((bytes + 1023) / 1024) + " KB"; };
    std::string text = "the disk is full: saving needs up to " + kb(kNeeds) + " free";
    if (freeBytes) text += ", " + kb(*freeBytes) + " are free";
    return text;
}

std::string diskFullProblem(sqlite3* db, int code, const std::string& dir) {
    std::optional<uintmax_t> freeBytes;
    struct statvfs st {};
    if (::statvfs(dir.empty() ? "." : dir.c_str(), &st) == 0) freeBytes = uintmax_t(st.f_bavail) * st.f_frsize;
    return diskFullText(code, db ? sqlite3_system_errno(db) : 0, freeBytes);
}

}  // namespace storefile

namespace {

using storefile::loadRows;

// Outcome of trying to open the file read-write.
enum class OpenResult { Ok, Corrupt, Failed };

bool isCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN;
}

// A store we may not read and write (left by a run as another user) is not corrupt: SQLite
// would open it read-only, or fail as if it were damaged and have it moved aside.
bool mayReadAndWrite(const std::string& path, std::string& error) {
    for (const std::string& file : {path, path + "-wal", path + "-shm"}) {
        std::error_code ec;
        if (fs::exists(file, ec) && ::access(file.c_str(), R_OK | W_OK) != 0) {
            error = "\"" + file + "\" cannot be read and written: " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

OpenResult openReadWrite(const std::string& path, sqlite3*& db, std::map<std::string, StoreValue>& values,
                         std::string& error) {
    db = nullptr;
    if (!mayReadAndWrite(path, error)) return OpenResult::Failed;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code) {
        error = storefile::diskFullProblem(db, code, fs::path(path).parent_path().string());
        if (error.empty()) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close(db);
        db = nullptr;
        return isCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, Store::kOpenWaitMs);  // another program may hold the file a moment
    if ((rc = exec(db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
    // A commit reaches the log without a sync: it survives the game being killed (the system
    // holds the pages) and sync() makes it durable against a power cut, once a save period
    // rather than at every commit. A checkpoint still syncs the log before the file.
    if ((rc = exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    // The log is checkpointed by checkpointIfDue() after a periodic save (and at most every
    // kCheckpointBackstopPages by the commit that fills it) and cut back to 256 KB at most
    // when it restarts, so a nearly full disk still takes a save.
    const std::string walLimit = "PRAGMA journal_size_limit=" + std::to_string(Store::kWalLimitBytes);
    if ((rc = exec(db, walLimit.c_str())) != SQLITE_OK) return fail(rc);
    std::string verdict = "?";
    {
        Statement check(db, "PRAGMA integrity_check");
        rc = check ? sqlite3_step(check.stmt) : sqlite3_errcode(db);
        if (rc == SQLITE_ROW)
            if (auto* v = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0))) verdict = v;
    }  // finalised before any close: a connection with a live statement refuses to close and leaks
    if (rc != SQLITE_ROW) return fail(rc);
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        sqlite3_close(db);
        db = nullptr;
        return OpenResult::Corrupt;
    }
    rc = exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
    if (rc != SQLITE_OK) return fail(rc);
    std::map<std::string, StoreValue> loaded;
    if (!loadRows(db, loaded, error)) {
        sqlite3_close(db);
        db = nullptr;
        return OpenResult::Corrupt;
    }
    values = std::move(loaded);
    sqlite3_busy_timeout(db, Store::kWriteWaitMs);  // from now on a frame is waiting
    return OpenResult::Ok;
}

// Moves the file (and its WAL companions) aside so a fresh store can start; the old file
// stays for inspection or recovery. Returns where it went ("" when it could not move).
std::string moveAside(const std::string& path) {
    std::string base = path + ".corrupt-" + std::to_string(clock::now());
    std::string target = base;
    std::error_code ec;
    for (int i = 1; fs::exists(target, ec); ++i) target = base + "-" + std::to_string(i);
    fs::rename(path, target, ec);
    if (ec) {
        log::error("store: cannot move \"%s\" aside: %s", path.c_str(), ec.message().c_str());
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    }
    log::error("store: \"%s\" was unreadable or corrupt; moved to \"%s\"", path.c_str(), target.c_str());
    return target;
}

// Keeps what a file we cannot write still holds, so nothing earned disappears from this run.
void loadReadOnly(const std::string& path, std::map<std::string, StoreValue>& values) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return;
    // A plain read sees the WAL too; the immutable form works where no -shm can be made.
    for (const std::string& name : {path, storefile::immutableUri(path)}) {
        sqlite3* ro = nullptr;
        std::string error;
        std::map<std::string, StoreValue> loaded;
        bool ok = sqlite3_open_v2(name.c_str(), &ro, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
                  loadRows(ro, loaded, error);
        sqlite3_close(ro);
        if (ok) {
            values = std::move(loaded);
            return;
        }
    }
}

bool folderWritable(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

template <class T>
std::optional<T> parseWhole(const std::string& text) {
    if constexpr (std::is_floating_point_v<T>) {
        return tg::text::parseFloat(text);
    } else {
        T v{};
        const char* end = text.data() + text.size();
        auto [p, ec] = std::from_chars(text.data(), end, v);
        if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
        return v;
    }
}

std::string floatText(float f) { return tg::text::floatText(f); }

// Validation of one imported entry; "" when good.
// An entry's exact bytes where JSON text could not hold them: `field` (Base64), when present,
// replaces `text`. Returns what is wrong with it, "" when fine.
std::string exactBytes(const Json& entry, const char* field, std::string& text) {
    const Json* exact = entry.is_object() ? json::member(entry, field) : nullptr;
    if (!exact) return "";
    std::optional<std::vector<uint8_t>> bytes = exact->is_string() ? base64::decode(exact->get<std::string>()) : std::nullopt;
    if (!bytes) return std::string("\"") + field + "\" must be Base64 text";
    text.assign(bytes->begin(), bytes->end());
    return "";
}

std::string checkEntry(const std::string& key, const Json& entry, StoreValue& out) {
    std::string where = "entry \"" + key + "\": ";
    if (key.empty()) return "an entry has an empty key";
    if (!entry.is_object()) return where + "must be an object with \"type\" and \"value\"";
    const Json* type = json::member(entry, "type");
    const Json* value = json::member(entry, "value");
    if (!type || !type->is_string()) return where + "missing \"type\"";
    if (!value) return where + "missing \"value\"";
    auto t = storeTypeFromName(type->get<std::string>());
    if (!t || *t == StoreType::None) return where + "unknown type \"" + type->get<std::string>() + "\"";
    switch (*t) {
        case StoreType::Int: {
            if (!value->is_number_integer()) return where + "int value must be a whole number";
            if (value->is_number_unsigned() ? value->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                                            : (value->get<int64_t>() < INT32_MIN || value->get<int64_t>() > INT32_MAX))
                return where + "int value " + value->dump() + " does not fit 32 bits";
            out = static_cast<int32_t>(value->get<int64_t>());
            return "";
        }
        case StoreType::Bool:
            if (!value->is_boolean()) return where + "bool value must be true or false";
            out = value->get<bool>();
            return "";
        case StoreType::Float: {
            if (!value->is_number()) return where + "float value must be a number";
            double d = value->get<double>();
            // Beyond FLT_MAX plus half a step the value would round to infinity.
            if (!std::isfinite(d) || std::fabs(d) >= double{FLT_MAX} + std::ldexp(1.0, 103))
                return where + "float value is out of range";
            out = static_cast<float>(d);
            return "";
        }
        case StoreType::Text: {
            if (!value->is_string()) return where + "text value must be a string";
            std::string text = value->get<std::string>();
            if (std::string why = exactBytes(entry, "value_base64", text); !why.empty()) return where + why;
            out = std::move(text);
            return "";
        }
        case StoreType::None: break;
    }
    return where + "unknown type";
}

}  // namespace

const char* storeTypeName(StoreType type) {
    switch (type) {
        case StoreType::Int: return "int";
        case StoreType::Bool: return "bool";
        case StoreType::Float: return "float";
        case StoreType::Text: return "text";
        case StoreType::None: break;
    }
    return "none";
}

std::optional<StoreType> storeTypeFromName(const std::string& name) {
    for (StoreType t : {StoreType::Int, StoreType::Bool, StoreType::Float, StoreType::Text})
        if (name == storeTypeName(t)) return t;
    return std::nullopt;
}

Store& Store::getInstance() {
    static Store instance;
    return instance;
}

Store::Store() = default;
Store::~Store() { close(); }

bool Store::close() {
    bool saved = true;
    if (db_ && !delayed_.empty()) {
        // Leaving: the exit save may wait a little for the other program to let go.
        sqlite3_busy_timeout(db_, kCloseWaitMs);
        saved = writeDelayed();
        if (!saved)
            log::error("store: %zu write(s) could not be saved (%s) and are lost: %s", delayed_.size(),
                       problem_.c_str(), someKeys(delayed_).c_str());
    }
    // The last connection to close checkpoints the log, syncing it; with a reader still
    // open it does not, so the commits since the last sync are synced here.
    if (db_) sync();
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    delayed_.clear();
    unsynced_ = false;
    logPages_ = 0;
    return saved;
}

bool Store::open(const std::string& dir) {
    close();
    path_ = (fs::path(dir.empty() ? "." : dir) / kFileName).string();
    problem_.clear();
    notice_.clear();
    backupProblem_.clear();
    if (!folderWritable(dir.empty() ? "." : dir)) {
        problem_ = "the folder \"" + dir + "\" cannot be written";
        log::error("store: folder \"%s\" cannot be written; the game runs on without saving", dir.c_str());
        loadReadOnly(path_, values_);
        return false;
    }
    return openFile(path_);
}

bool Store::openFile(const std::string& path) {
    std::string error;
    OpenResult r = openReadWrite(path, db_, values_, error);
    std::string damaged;
    if (r == OpenResult::Corrupt) {
        log::error("store: cannot open \"%s\": %s", path.c_str(), error.c_str());
        damaged = moveAside(path);
        values_.clear();
        r = openReadWrite(path, db_, values_, error);
    }
    if (r != OpenResult::Ok) {
        problem_ = error.find("locked") != std::string::npos ? kLockedProblem : "the save file cannot be written: " + error;
        log::error("store: cannot open \"%s\": %s; the game runs on without saving", path.c_str(), error.c_str());
        loadReadOnly(path, values_);
        return false;
    }
    sqlite3_wal_hook(db_, &Store::onCommit, this);  // in place of SQLite's automatic checkpoint
    unsynced_ = true;  // the table made for a fresh store is in the log, not yet synced
    if (!damaged.empty()) recoverFromBackups(damaged);
    return true;
}

bool Store::openToRead(const std::string& dir, std::string& error) {
    close();
    path_ = (fs::path(dir.empty() ? "." : dir) / kFileName).string();
    values_.clear();
    notice_.clear();
    problem_ = "opened only to read";
    std::error_code ec;
    if (!fs::exists(path_, ec)) return true;
    if (!fs::is_regular_file(path_, ec)) {
        error = "\"" + path_ + "\" is not a file";
        return false;
    }
    // With a log beside it (a game playing, or one killed) a plain read sees what the log
    // holds; without one the immutable form reads the file alone and creates no log or index.
    std::string plainError;
    if (fs::exists(path_ + "-wal", ec) && storefile::readVerified(path_, values_, plainError)) return true;
    if (storefile::readVerified(storefile::immutableUri(path_), values_, error)) return true;
    if (!plainError.empty()) error = plainError;
    return false;
}

std::string Store::dataDir() const { return fs::path(path_).parent_path().string(); }

void Store::checkpoint() {
    if (!db_ || inBatch()) return;
    int log = -1, moved = -1;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &log, &moved);
    if (rc != SQLITE_OK) log::debug("store: checkpoint left for later: %s", sqlite3_errstr(rc));
    afterCheckpoint(rc, log, moved);
}

bool Store::checkpointIfDue() {
    if (!db_ || inBatch() || logPages_ < kCheckpointPages) return false;
    // Passive: never waits for a reader. The next commit starts the log again from its
    // beginning, over the pages already on disk, so the log's file is not grown again.
    int log = -1, moved = -1;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &moved);
    if (rc != SQLITE_OK) log::debug("store: checkpoint left for later: %s", sqlite3_errstr(rc));
    if (!afterCheckpoint(rc, log, moved)) return false;
    // The first commit into a restarted log syncs the log's new header before going on; one
    // row written again makes that commit here rather than in the next save.
    // (A row rewritten unchanged writes no page; flipped and flipped back it writes one.)
    if (!values_.empty() &&
        exec(db_, "BEGIN IMMEDIATE; UPDATE kv SET type = -type WHERE key = (SELECT key FROM kv LIMIT 1); "
                  "UPDATE kv SET type = -type WHERE key = (SELECT key FROM kv LIMIT 1); COMMIT") != SQLITE_OK &&
        !sqlite3_get_autocommit(db_))
        exec(db_, "ROLLBACK");
    return true;
}

// A checkpoint syncs the log before it copies it; once every page is in the (synced) file,
// nothing is waiting for a sync.
bool Store::afterCheckpoint(int rc, int logPages, int movedPages) {
    if (rc != SQLITE_OK || logPages < 0 || movedPages < logPages) return false;
    logPages_ = 0;
    unsynced_ = false;
    return true;
}

int Store::onCommit(void* self, sqlite3* db, const char* name, int pages) {
    auto* store = static_cast<Store*>(self);
    store->unsynced_ = true;
    store->logPages_ = pages;
    // A store nobody syncs (the save tool, a long batch of imports) still keeps its log
    // short: the commit that fills it checkpoints, as SQLite's own automatic checkpoint does.
    if (pages >= kCheckpointBackstopPages) {
        int log = -1, moved = -1;
        int rc = sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, &log, &moved);
        store->afterCheckpoint(rc, log, moved);
    }
    return SQLITE_OK;
}

bool Store::sync() {
    if (!db_ || !unsynced_) return true;
    // The log's own file, synced as SQLite syncs it at a full commit (its folder too, the
    // first time after the log was created).
    sqlite3_file* log = nullptr;
    int rc = sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
    if (rc == SQLITE_OK && log && log->pMethods) rc = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
    if (rc != SQLITE_OK) {
        noteRefused(rc, "(sync)");
        log::warn("store: the save could not be synced (%s); it is written and is synced with the next one",
                  problem_.c_str());
        return false;
    }
    unsynced_ = false;
    ++syncs_;
    return true;
}

// Queues one change, with an empty `value` meaning removal, and tries to write the queue at once.
// Inside a batch true means only that the change was queued; the outermost commit tells whether it
// was saved. Without a connection nothing is queued.
bool Store::writeEntry(const std::string& key, const std::optional<StoreValue>& value) {
    if (!db_) return false;
    const bool wasDelayed = delayed_.count(key) != 0;
    // Each key has one slot, so a newer change replaces the waiting one: if A=1 is refused and A=2
    // follows, only A=2 is written.
    delayed_[key] = value;  // written below with everything delayed before it, or kept
    if (batchDepth_ > 0) return true;  // with the rest of the batch
    if (writeDelayed()) return true;
    // Logged only when the key joins the queue, so a value set again and again while the file is
    // locked does not flood the log.
    if (!wasDelayed)
        log::write(delayed_.size() == 1 ? log::Level::Warn : log::Level::Info,
                   "store: \"%s\" delayed (%s); kept in memory and written when the file takes it (%zu delayed)",
                   key.c_str(), problem_.c_str(), delayed_.size());
    return false;
}

// An open batch is not written in part.
bool Store::retryDelayedWrites() { return delayed_.empty() || (batchDepth_ == 0 && db_ && writeDelayed()); }

// Batches nest through a counter. With two open, the inner commit takes batchDepth_ from 2 to 1
// and writes nothing; the outer one takes it to 0 and writes the queued entries together. The
// Store must outlive the Batch, which keeps a plain pointer to it.
Store::Batch::Batch(Store& store) : store_(&store) { ++store.batchDepth_; }

Store::Batch::~Batch() { commit(); }

bool Store::Batch::commit() {
    // Taking the pointer out makes a second commit, or the destructor after a commit, return true
    // without lowering the depth again.
    Store* store = std::exchange(store_, nullptr);
    return !store || store->endBatch();
}

bool Store::endBatch() {
    // The depth must drop even when nothing is queued. For an inner batch true does not mean
    // saved, only that an outer one still has the writing to do.
    if (--batchDepth_ > 0 || delayed_.empty()) return true;
    if (!db_) return false;
    if (writeDelayed()) return true;
    log::warn("store: a batch of %zu write(s) delayed (%s); kept in memory and written when the file takes it",
              delayed_.size(), problem_.c_str());
    return false;
}

void Store::noteRefused(int code, const std::string& key) {
    if (isLockedOut(code)) {
        problem_ = kLockedProblem;
    } else {
        problem_ = storefile::diskFullProblem(db_, code, dataDir());
        if (problem_.empty()) problem_ = sqlite3_errmsg(db_);
    }
    log::debug("store: writing \"%s\" refused: %s", key.c_str(), sqlite3_errstr(code));
}

bool Store::writeDelayed() {
    if (!db_) return false;
    // One entry commits on its own; several go in one transaction, all or none.
    const bool batch = delayed_.size() > 1;
    int rc = batch ? exec(db_, "BEGIN IMMEDIATE") : SQLITE_OK;
    std::string failedKey = delayed_.empty() ? std::string() : delayed_.begin()->first;
    for (auto it = delayed_.begin(); rc == SQLITE_OK && it != delayed_.end(); ++it) {
        const auto& [key, value] = *it;
        failedKey = key;
        // Prepared once for the connection: parsing the statement cost more than the write.
        sqlite3_stmt*& s = value ? upsert_ : remove_;
        if (!s)
            sqlite3_prepare_v3(db_, value ? "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"
                                          : "DELETE FROM kv WHERE key = ?1",
                               -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        if (!s) {
            rc = sqlite3_errcode(db_);
            break;
        }
        sqlite3_reset(s);
        bool bound = sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
                     (!value || (sqlite3_bind_int(s, 2, typeCode(*value)) == SQLITE_OK && bindValue(s, 3, *value)));
        rc = bound ? sqlite3_step(s) : sqlite3_errcode(db_);
        sqlite3_reset(s);  // ends the statement, so COMMIT and close are not held up by it
        sqlite3_clear_bindings(s);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK && batch) rc = exec(db_, "COMMIT");
    if (rc != SQLITE_OK) {
        noteRefused(rc, failedKey);
        if (batch) exec(db_, "ROLLBACK");
        return false;
    }
    if (!problem_.empty() && delayed_.size() > 1)
        log::info("store: %zu delayed write(s) saved: %s", delayed_.size(), someKeys(delayed_).c_str());
    else if (!problem_.empty())
        log::info("store: delayed write of \"%s\" saved", delayed_.begin()->first.c_str());
    problem_.clear();
    delayed_.clear();
    ++commits_;
    return true;
}

// False has two meanings: for a non-finite float the old value stays, but when writeEntry fails
// the new value is already in values_ and, with a connection open, queued.
bool Store::setValue(const std::string& key, const StoreValue& value) {
    // SQLite keeps NaN as NULL (read back as 0) and an export could not carry infinity, so a
    // non-finite float would silently become another value or spoil the next backup.
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        log::error("Store: refused a non-finite float for %s; the old value stays", key.c_str());
        return false;
    }
    values_[key] = value;  // the game goes on with it even if the disk refuses
    return writeEntry(key, value);
}

bool Store::setIntegerForKey(const std::string& key, int value) { return setValue(key, StoreValue(int32_t{value})); }
bool Store::setBoolForKey(const std::string& key, bool value) { return setValue(key, StoreValue(value)); }
bool Store::setFloatForKey(const std::string& key, float value) { return setValue(key, StoreValue(value)); }
bool Store::setStringForKey(const std::string& key, const std::string& value) { return setValue(key, StoreValue(value)); }

std::optional<StoreValue> Store::valueOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

StoreType Store::typeOf(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? StoreType::None : typeOfValue(it->second);
}

// The stored type need not be int: a bool gives 1 or 0, a float is cut toward zero (2.9 gives 2),
// a text must be a whole decimal number. What cannot be converted gives the default.
int Store::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const StoreValue& v = it->second;
    switch (v.index()) {
        case 0: return std::get<int32_t>(v);
        case 1: return std::get<bool>(v) ? 1 : 0;
        case 2: {
            // Floats just beyond -2^31 lie 256 apart, so -2147483904 is the first one below the
            // int32 minimum and -2147483648 itself still passes. On the positive side 2^31 is
            // refused, and the largest float under it is 2147483520.
            float f = std::get<float>(v);
            // Only values whose truncation fits int32 convert (a float cast beyond it is undefined).
            if (!std::isfinite(f) || f <= -2147483904.0f || f >= 2147483648.0f) return defaultValue;
            return static_cast<int>(f);
        }
        default: return parseWhole<int32_t>(std::get<std::string>(v)).value_or(defaultValue);
    }
}

bool Store::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const StoreValue& v = it->second;
    switch (v.index()) {
        case 0: return std::get<int32_t>(v) != 0;
        case 1: return std::get<bool>(v);
        case 2: return std::get<float>(v) != 0.0f;
        default: {
            const std::string& t = std::get<std::string>(v);
            if (t == "true" || t == "1") return true;
            if (t == "false" || t == "0") return false;
            return defaultValue;
        }
    }
}

float Store::getFloatForKey(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const StoreValue& v = it->second;
    switch (v.index()) {
        case 0: return static_cast<float>(std::get<int32_t>(v));
        case 1: return std::get<bool>(v) ? 1.0f : 0.0f;
        case 2: return std::get<float>(v);
        default: {
            // from_chars accepts "inf" and "nan", so the finite test is needed to send those to
            // the default.
            auto f = parseWhole<float>(std::get<std::string>(v));
            return f && std::isfinite(*f) ? *f : defaultValue;
        }
    }
}

std::string Store::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const StoreValue& v = it->second;
    switch (v.index()) {
        case 0: return std::to_string(std::get<int32_t>(v));
        case 1: return std::get<bool>(v) ? "true" : "false";
        case 2: return floatText(std::get<float>(v));
        default: return std::get<std::string>(v);
    }
}

// An absent key is no error: the DELETE that writeDelayed runs for the empty value then simply
// matches no row.
bool Store::removeKey(const std::string& key) {
    values_.erase(key);
    return writeEntry(key, std::nullopt);
}

std::vector<std::string> Store::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [k, v] : values_) out.push_back(k);
    return out;
}

bool Store::clear() { return replaceAll({}); }

bool Store::replaceAll(const std::map<std::string, StoreValue>& entries) {
    if (db_) {
        // A whole replacement (the save tool's import) may wait for the file like an open.
        sqlite3_busy_timeout(db_, kOpenWaitMs);
        bool ok = exec(db_, "BEGIN IMMEDIATE") == SQLITE_OK;
        ok = ok && exec(db_, "DELETE FROM kv") == SQLITE_OK;
        if (ok) {
            Statement ins(db_, "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3)");
            for (const auto& [key, value] : entries) {
                ok = ins && sqlite3_bind_text(ins.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
                     sqlite3_bind_int(ins.stmt, 2, typeCode(value)) == SQLITE_OK && bindValue(ins.stmt, 3, value) &&
                     sqlite3_step(ins.stmt) == SQLITE_DONE;
                if (!ok) break;
                sqlite3_reset(ins.stmt);
            }
        }
        ok = ok && exec(db_, "COMMIT") == SQLITE_OK;
        if (!ok) log::error("store: cannot replace the entries: %s", sqlite3_errmsg(db_));
        if (!ok) exec(db_, "ROLLBACK");
        sqlite3_busy_timeout(db_, kWriteWaitMs);
        if (!ok) return false;
        ++commits_;
        sync();  // an import or a restore is made once, by hand: durable at once
        delayed_.clear();  // the replacement supersedes them
        problem_.clear();
    }
    values_ = entries;
    return true;
}

std::string Store::exportJson() const {
    Json entries = Json::object();
    for (const auto& [key, value] : values_) {
        Json v;
        const std::string* text = std::get_if<std::string>(&value);
        if (const float* f = std::get_if<float>(&value))
            v = std::stod(floatText(*f));  // shortest digits, so 0.1f reads as 0.1 in the file
        else if (text && !utf8::isValid(*text))
            v = utf8::escapeInvalid(*text);
        else
            std::visit([&](const auto& x) { v = x; }, value);
        Json entry = {{"type", storeTypeName(typeOfValue(value))}, {"value", std::move(v)}};
        if (text && !utf8::isValid(*text)) entry["value_base64"] = base64::encode(std::string_view(*text));
        std::string shown = key;
        if (!utf8::isValid(key)) {
            entry["key_base64"] = base64::encode(std::string_view(key));
            // The readable name must not take the place of a key that really is spelt so.
            shown = utf8::escapeInvalid(key);
            for (int n = 2; values_.count(shown) || entries.contains(shown); ++n)
                shown = utf8::escapeInvalid(key) + " (" + std::to_string(n) + ")";
        }
        entries[shown] = std::move(entry);
    }
    Json doc = {{"version", kFormatVersion}, {"entries", std::move(entries)}};
    return json::dump(doc, 2) + "\n";
}

bool Store::parseExport(const std::string& text, std::map<std::string, StoreValue>& incoming, std::string& error) {
    std::string parseError;
    auto doc = parseJson(text, &parseError);
    if (!doc) {
        error = "the file is not valid JSON";
        return false;
    }
    const Json* version = json::member(*doc, "version");
    if (!doc->is_object() || !version || !version->is_number_integer() || version->get<int64_t>() != kFormatVersion) {
        error = "the file is not a store export (expected \"version\": 1)";
        return false;
    }
    const Json* entries = json::member(*doc, "entries");
    if (!entries || !entries->is_object()) {
        error = "the file has no \"entries\" object";
        return false;
    }
    for (const auto& [shown, entry] : entries->items()) {
        StoreValue value;
        std::string key = shown;
        if (std::string why = exactBytes(entry, "key_base64", key); !why.empty()) {
            error = "entry \"" + shown + "\": " + why;
            return false;
        }
        if (std::string why = checkEntry(key, entry, value); !why.empty()) {
            error = why;
            return false;
        }
        if (!incoming.emplace(key, std::move(value)).second) {
            error = "entry \"" + shown + "\": its key is given twice";
            return false;
        }
    }
    return true;
}

// A dry run of importJson: the same checks, with the store untouched. Keys are appended to `keys`
// in sorted order, without clearing it, and only when the whole text is good.
bool Store::checkExport(const std::string& text, std::string& error, std::vector<std::string>* keys) {
    std::map<std::string, StoreValue> entries;
    if (!parseExport(text, entries, error)) return false;
    if (keys)
        for (const auto& entry : entries) keys->push_back(entry.first);
    return true;
}

bool Store::importJson(const std::string& text, std::string& error) {
    std::map<std::string, StoreValue> incoming;
    if (!parseExport(text, incoming, error)) return false;
    if (!replaceAll(incoming)) {
        error = "the store could not be written";
        return false;
    }
    if (db_) releasePinnedBackups();
    return true;
}

}  // namespace tg
