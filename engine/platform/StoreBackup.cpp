/*
 * Copies the live SQLite store into numbered files, proves each copy by reading it back, and loads
 * one into the store again on request. A new copy is built under a temporary name, compared with
 * the values in memory and only then renamed into the listed pattern, after which older copies are
 * rotated out. Restoring goes through the same reader before the store is touched, and backs up
 * the current values ahead of replacing them. The sequence number in the file name, not the time,
 * decides which copy is newest.
 */
#include "engine/platform/StoreBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/StoreFile.h"

namespace fs = std::filesystem;

namespace tg {
namespace {

constexpr const char* kFolder = "backups";
constexpr const char* kPrefix = "store-";
constexpr const char* kSuffix = ".db";
// Does not match the prefix that parseName() wants, so a half-written copy is never listed,
// restored from the list or counted by rotate().
constexpr const char* kTempName = ".store-backup.tmp";

// "store-<seq>-<time>.db" -> seq, time; false for any other name.
bool parseName(const std::string& name, uint64_t& sequence, int64_t& time) {
    const std::string prefix = kPrefix, suffix = kSuffix;
    // The length test comes first so that the suffix offset cannot wrap below zero; it also
    // refuses "store-.db", which has nothing between prefix and suffix.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const char* p = name.data() + prefix.size();
    const char* end = name.data() + name.size() - suffix.size();
    // For "store-12-1700000000.db" this reads 12 and stops at the second dash. A number too large
    // for the type gives an error code, so such a name is refused rather than wrapped.
    auto [afterSeq, ec1] = std::from_chars(p, end, sequence);
    if (ec1 != std::errc() || afterSeq == end || *afterSeq != '-') return false;
    auto [afterTime, ec2] = std::from_chars(afterSeq + 1, end, time);
    // The time must run right up to the suffix, so "store-12-17x.db" and "store-12-.db" are both
    // refused.
    return ec2 == std::errc() && afterTime == end;
}

bool syncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// VACUUM INTO gives a snapshot of the committed state in one compact file; the copy is
// then made a plain rollback-journal file, so it opens anywhere without -wal or -shm.
bool writeCopy(sqlite3* db, const std::string& target, std::string& error) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &s, nullptr);
    // VACUUM INTO refuses a target that already has content, which is why backup() clears the
    // temporary name first.
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(s, 1, target.c_str(), -1, SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        error = std::string("copy refused: ") + sqlite3_errmsg(db);
        return false;
    }
    sqlite3* copy = nullptr;
    rc = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    // The message belongs to the connection, so it is taken before the close. A failed open can
    // still hand back a handle, hence the close on both paths.
    if (rc != SQLITE_OK) error = std::string("copy unusable: ") + (copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc));
    sqlite3_close(copy);
    if (rc != SQLITE_OK) return false;
    if (!syncPath(target, O_RDONLY)) {
        error = std::string("cannot sync the copy: ") + std::strerror(errno);
        return false;
    }
    return true;
}

void removeQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // SQLite names its side files by appending to the database path. One left behind could be
    // taken for part of a later database of the same name; those that do not exist are simply
    // passed over.
    for (const char* companion : {"-journal", "-wal", "-shm"}) fs::remove(path + companion, ec);
}

// Deletes all but the newest `keep`.
void rotate(const std::string& dataDir, size_t keep) {
    std::vector<StoreBackupInfo> all = listStoreBackups(dataDir);
    // The list is newest first, so with keep 5 and six backups only index 5, the oldest, goes. The
    // largest size_t as keep means the loop never runs.
    for (size_t i = keep; i < all.size(); ++i) {
        removeQuietly(all[i].path);
        log::info("store: old backup \"%s\" removed (keeping the newest %zu)", all[i].path.c_str(), keep);
    }
}

}  // namespace

std::string storeBackupFolder(const std::string& dataDir) {
    // A store opened by a bare file name has an empty parent path; "." makes that the current
    // folder.
    return (fs::path(dataDir.empty() ? "." : dataDir) / kFolder).string();
}

std::vector<StoreBackupInfo> listStoreBackups(const std::string& dataDir) {
    std::vector<StoreBackupInfo> out;
    std::error_code ec;
    // A missing folder sets ec at once and gives an empty list. Inside the loop ec may be set by a
    // single file, but increment() resets it before the condition looks, so one unreadable entry
    // does not end the listing.
    for (fs::directory_iterator it(storeBackupFolder(dataDir), ec), end; !ec && it != end; it.increment(ec)) {
        StoreBackupInfo info;
        if (!it->is_regular_file(ec) || !parseName(it->path().filename().string(), info.sequence, info.time)) continue;
        info.path = it->path().string();
        info.bytes = it->file_size(ec);
        if (ec) info.bytes = 0;
        out.push_back(std::move(info));
    }
    std::sort(out.begin(), out.end(),
              [](const StoreBackupInfo& a, const StoreBackupInfo& b) { return a.sequence > b.sequence; });
    return out;
}

// Fills a local map and moves it out only after both the integrity check and the row loading
// succeed, so on failure the caller's entries stay as they were.
bool readStoreBackup(const std::string& path, std::map<std::string, StoreValue>& entries, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "\"" + path + "\" is not there";
        return false;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(storefile::immutableUri(path).c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
            auto* v = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            verdict = v ? v : "?";
        }
        sqlite3_finalize(check);
    }
    // A healthy database answers with the single row "ok"; a damaged one also answers with a row,
    // so the result code alone does not settle it.
    bool ok = rc == SQLITE_ROW && verdict == "ok";
    std::map<std::string, StoreValue> loaded;
    if (!ok)
        error = rc == SQLITE_ROW ? "integrity check: " + verdict
                                 : std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    else if (!(ok = storefile::loadRows(db, loaded, error)))
        error = "not a store: " + error;
    sqlite3_close(db);
    if (ok) entries = std::move(loaded);
    // The integrity check reports one problem a line; the reason must fit one line of a list.
    for (size_t at; (at = error.find('\n')) != std::string::npos;) error.replace(at, 1, "; ");
    return ok;
}

bool Store::backup(size_t keep) {
    if (!db_) {
        log::warn("store: no backup: the store is not on disk");
        return false;
    }
    // VACUUM INTO sees only what is committed in the file. With writes still waiting in memory the
    // copy would differ from values_ and fail the comparison below.
    if (!retryDelayedWrites()) {
        log::warn("store: no backup: %zu write(s) still wait for the file (%s)", delayed_.size(), problem_.c_str());
        return false;
    }
    const std::string dataDir = fs::path(path_).parent_path().string();
    if (values_.empty()) return true;  // nothing to keep, and an empty copy would rotate a real one away
    std::vector<StoreBackupInfo> existing = listStoreBackups(dataDir);
    if (!existing.empty()) {
        std::map<std::string, StoreValue> newest;
        std::string ignored;
        // Variants compare by type as well as value, so an int 1 and a bool true count as
        // different. A newest backup that cannot be read does not match either, and a fresh copy
        // is made.
        if (readStoreBackup(existing.front().path, newest, ignored) && newest == values_) {
            log::debug("store: the newest backup already holds these values");
            return true;
        }
    }
    const std::string folder = storeBackupFolder(dataDir);
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string temp = (fs::path(folder) / kTempName).string();
    removeQuietly(temp);  // left by a run that died mid-copy
    // Continues from the highest number present: after 7 and 5 comes 8, and gaps are not refilled.
    const uint64_t sequence = existing.empty() ? 1 : existing.front().sequence + 1;
    const std::string target = (fs::path(folder) / (kPrefix + std::to_string(sequence) + "-" +
                                                     std::to_string(clock::now()) + kSuffix))
                                   .string();
    std::string error;
    std::map<std::string, StoreValue> readBack;
    // The reader opens the file as immutable and so would not look at a write-ahead log;
    // writeCopy() has to have closed the copy in rollback-journal mode before this reads it.
    bool ok = writeCopy(db_, temp, error) && readStoreBackup(temp, readBack, error);
    if (ok && readBack != values_) {
        ok = false;
        error = "the copy read back " + std::to_string(readBack.size()) + " entries that differ from the " +
                std::to_string(values_.size()) + " in memory";
    }
    if (ok) {
        // Temporary and final name share a folder, so the rename stays within one file system and
        // the checked copy appears under its listed name in one step.
        fs::rename(temp, target, ec);
        if (ec) {
            ok = false;
            error = "cannot name it \"" + target + "\": " + ec.message();
        }
    }
    if (!ok) {
        removeQuietly(temp);
        log::error("store: backup failed and was deleted: %s", error.c_str());
        return false;
    }
    syncPath(folder, O_RDONLY | O_DIRECTORY);  // the rename is durable once the folder is synced
    log::info("store: backup \"%s\" kept (%zu entries, checked)", target.c_str(), values_.size());
    // Runs only after a new copy is in place, and that copy counts towards keep. A failed backup
    // therefore costs no older one.
    rotate(dataDir, keep);
    return true;
}

// The backup is read completely into memory before anything else happens, so a damaged file is
// refused while the store is still untouched. backup() may succeed here without writing a file,
// when the store is empty or its newest backup already matches.
bool Store::restoreBackup(const std::string& path, std::string& error) {
    std::map<std::string, StoreValue> entries;
    if (!readStoreBackup(path, entries, error)) {
        error = "the backup \"" + path + "\" is damaged (" + error + "); nothing changed";
        return false;
    }
    if (!db_) {
        error = "the store is not on disk (" + problem_ + "); nothing changed";
        return false;
    }
    // The values now in the store become one more backup first; none is rotated away here.
    if (!backup(std::numeric_limits<size_t>::max())) {
        error = "the current store could not be kept as a backup first; nothing changed";
        return false;
    }
    if (!replaceAll(entries)) {
        error = "the store could not be written; nothing changed";
        return false;
    }
    log::info("store: restored %zu entries from \"%s\"", entries.size(), path.c_str());
    return true;
}

}  // namespace tg
