/*
 * Keeps numbered, verified copies of the store in a subfolder of the data folder and brings them
 * back. A backup is written under a temporary name, read back, compared with the values in memory
 * and renamed into the series; older copies are rotated away after that. Recovery and restore go
 * the other way: a copy is read into a map, which replaces every entry through replaceAll(). The
 * sequence number in the file name decides which copy is newest, and a pin file in the same folder
 * holds back rotation for copies up to a given sequence.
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
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/StoreFile.h"

namespace fs = std::filesystem;

namespace tg {
namespace {

// The prefix and suffix are what parseName() recognises, so changing either would make the copies
// already on disk invisible to listing, rotation and recovery. The temporary and pin names do not
// start with the prefix, so neither file is ever taken for a backup.
constexpr const char* kFolder = "backups";
constexpr const char* kPrefix = "store-";
constexpr const char* kSuffix = ".db";
constexpr const char* kTempName = ".store-backup.tmp";
constexpr const char* kPinName = "keep-every-backup";

// "store-<seq>-<time>.db" -> seq, time; false for any other name.
bool parseName(const std::string& name, uint64_t& sequence, int64_t& time) {
    const std::string prefix = kPrefix, suffix = kSuffix;
    // The size test comes first because prefix and suffix could otherwise overlap; "store-.db" has
    // 9 characters, exactly the sum of both, and is refused.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const char* p = name.data() + prefix.size();
    const char* end = name.data() + name.size() - suffix.size();
    // For "store-12-1700000000.db" this reads 12 and stops at the dash; the second call must then
    // consume everything up to the suffix. A number too large for its type is an error, so such a
    // file is not listed. On false the outputs may already be partly set.
    auto [afterSeq, ec1] = std::from_chars(p, end, sequence);
    if (ec1 != std::errc() || afterSeq == end || *afterSeq != '-') return false;
    auto [afterTime, ec2] = std::from_chars(afterSeq + 1, end, time);
    return ec2 == std::errc() && afterTime == end;
}

// fsync acts on the file and not on the descriptor that wrote it, so a fresh read-only descriptor
// is enough. It serves for folders too, when O_DIRECTORY is passed.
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
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(s, 1, target.c_str(), -1, SQLITE_TRANSIENT);
    // Each step runs only if the one before succeeded, and a finished statement ends in
    // SQLITE_DONE, so any other code below means that no copy was made. VACUUM INTO refuses a
    // target that already has content, which is why backup() clears the temporary name first.
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        error = std::string("copy refused: ") + sqlite3_errmsg(db);
        return false;
    }
    sqlite3* copy = nullptr;
    rc = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    // SQLite can hand back a handle even when opening fails. Its message has to be read before the
    // close, and the close is needed on both paths.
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
    // A journal left beside a deleted database could be applied to the next file created under the
    // same name, so the companions go with it. Missing files are not an error here.
    for (const char* companion : {"-journal", "-wal", "-shm"}) fs::remove(path + companion, ec);
}

// Backups up to this sequence were made before the store was found damaged with no good
// copy to restore; they stay until a good store is back (a restore or an import).
std::string pinFile(const std::string& dataDir) { return (fs::path(storeBackupFolder(dataDir)) / kPinName).string(); }

bool pinThrough(const std::string& dataDir, uint64_t sequence) {
    const std::string path = pinFile(dataDir);
    {
        // The inner block closes the stream before the sync, and the explicit flush reports a
        // failed write that the destructor would swallow. An earlier pin is overwritten.
        std::ofstream out(path, std::ios::trunc);
        out << sequence << "\n";
        if (!out.flush()) return false;
    }
    return syncPath(path, O_RDONLY);
}

// Deletes all but the newest `keep`; a pinned backup is never deleted (nor counted).
void rotate(const std::string& dataDir, size_t keep) {
    const std::optional<uint64_t> pinned = pinnedStoreBackups(dataDir);
    size_t kept = 0;
    for (const StoreBackupInfo& b : listStoreBackups(dataDir)) {
        if (pinned && b.sequence <= *pinned) continue;
        // The list is newest first, so the first `keep` unpinned copies stay. With sequences 9, 8,
        // 7, 6, a pin at 6 and keep 2, copies 9 and 8 stay, 7 is deleted and 6 is skipped.
        if (kept++ < keep) continue;
        removeQuietly(b.path);
        log::info("store: old backup \"%s\" removed (keeping the newest %zu)", b.path.c_str(), keep);
    }
}

std::string backupName(uint64_t sequence, int64_t time) {
    return kPrefix + std::to_string(sequence) + "-" + std::to_string(time) + kSuffix;
}

// When the newest sequence can grow no further, the copies are numbered 1, 2, ... again in
// their order (a pin follows them), so a new copy is still the newest. False (why in
// `error`) when a rename fails; the names already changed keep their order.
bool renumber(const std::string& dataDir, std::vector<StoreBackupInfo>& newestFirst, std::string& error) {
    const std::optional<uint64_t> pinned = pinnedStoreBackups(dataDir);
    std::optional<uint64_t> newPin;
    uint64_t next = 1;
    // Walks from oldest to newest. Copies 3, 7 and the maximum, pinned through 7, become 1, 2 and
    // 3 with the pin at 2: the last pinned copy met sets the new pin. The vector is updated in
    // place and stays newest first, so the caller can take the next sequence from its front.
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it, ++next) {
        const std::string target = (fs::path(storeBackupFolder(dataDir)) / backupName(next, it->time)).string();
        std::error_code ec;
        if (target != it->path) fs::rename(it->path, target, ec);
        if (ec) {
            error = "cannot renumber \"" + it->path + "\": " + ec.message();
            return false;
        }
        if (pinned && it->sequence <= *pinned) newPin = next;
        it->path = target;
        it->sequence = next;
    }
    if (newPin) pinThrough(dataDir, *newPin);
    log::warn("store: backup numbers reached their end; %zu backups renumbered from 1", newestFirst.size());
    return true;
}

}  // namespace

// An empty data folder means the current working directory.
std::string storeBackupFolder(const std::string& dataDir) {
    return (fs::path(dataDir.empty() ? "." : dataDir) / kFolder).string();
}

std::vector<StoreBackupInfo> listStoreBackups(const std::string& dataDir) {
    std::vector<StoreBackupInfo> out;
    std::error_code ec;
    // A missing or unreadable folder ends the loop at once and gives an empty list. Trouble with a
    // single entry does not stop the listing, because increment() sets `ec` anew before the loop
    // tests it.
    for (fs::directory_iterator it(storeBackupFolder(dataDir), ec), end; !ec && it != end; it.increment(ec)) {
        StoreBackupInfo info;
        if (!it->is_regular_file(ec) || !parseName(it->path().filename().string(), info.sequence, info.time)) continue;
        info.path = it->path().string();
        info.bytes = it->file_size(ec);
        if (ec) info.bytes = 0;
        out.push_back(std::move(info));
    }
    // Ordered by sequence and not by time, so a clock that was set back cannot make an old copy
    // look newest. Callers rely on the front being the newest.
    std::sort(out.begin(), out.end(),
              [](const StoreBackupInfo& a, const StoreBackupInfo& b) { return a.sequence > b.sequence; });
    return out;
}

// Used on finished backups and on the temporary copy before its rename, so both pass the same
// check.
bool readStoreBackup(const std::string& path, std::map<std::string, StoreValue>& entries, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "\"" + path + "\" is not there";
        return false;
    }
    return storefile::readVerified(storefile::immutableUri(path), entries, error);
}

std::optional<uint64_t> pinnedStoreBackups(const std::string& dataDir) {
    std::ifstream in(pinFile(dataDir));
    uint64_t sequence = 0;
    // A missing pin file, or one that does not start with a number, counts as no pin.
    if (in >> sequence) return sequence;
    return std::nullopt;
}

std::string storeBackupFolderProblem(const std::string& dataDir) {
    const std::string folder = storeBackupFolder(dataDir);
    std::error_code ec;
    // The link itself is examined first, so a dangling symlink is reported as being in the way,
    // while a link to a folder is accepted. A path that does not exist yet is no problem.
    const fs::file_status st = fs::symlink_status(folder, ec);
    if (ec || !fs::exists(st) || fs::is_directory(fs::status(folder, ec))) return {};
    return "\"" + folder + "\" is not a folder (a file of that name is in the way of the backups)";
}

std::string backupTimeText(int64_t unixSeconds) {
    time_t t = static_cast<time_t>(unixSeconds);
    struct tm parts {};
    char text[40];
    // Falls back to the plain number when the time cannot be broken down or formatted. The text is
    // in UTC whatever the local zone: 86400 gives "1970-01-02 00:00:00 UTC".
    if (!gmtime_r(&t, &parts) || !std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts))
        return std::to_string(unixSeconds);
    return text;
}

bool Store::backup(size_t keep) {
    if (!db_) {
        log::warn("store: no backup: the store is not on disk");
        return false;
    }
    // The copy is taken from the committed file but compared with the values in memory, which
    // already include delayed writes. Anything still waiting would make the two differ.
    if (!retryDelayedWrites()) {
        log::warn("store: no backup: %zu write(s) still wait for the file (%s)", delayed_.size(), problem_.c_str());
        return false;
    }
    const std::string dir = dataDir();
    if (values_.empty()) return true;  // nothing to keep, and an empty copy would rotate a real one away
    std::vector<StoreBackupInfo> existing = listStoreBackups(dir);
    if (!existing.empty()) {
        std::map<std::string, StoreValue> newest;
        std::string ignored;
        // Entries compare by type as well as value, so an int 1 and a bool true differ. A newest
        // backup that cannot be read does not count as a match, and a new copy is made.
        if (readStoreBackup(existing.front().path, newest, ignored) && newest == values_) {
            log::debug("store: the newest backup already holds these values");
            backupProblem_.clear();
            return true;
        }
    }
    const std::string folder = storeBackupFolder(dir);
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string temp = (fs::path(folder) / kTempName).string();
    std::string error = storeBackupFolderProblem(dir);
    bool ok = error.empty();
    // One more than the maximum would wrap to 0 and sort as the oldest copy, so the numbers are
    // compacted before the next one is derived.
    if (ok && !existing.empty() && existing.front().sequence == std::numeric_limits<uint64_t>::max())
        ok = renumber(dir, existing, error);
    const uint64_t sequence = existing.empty() ? 1 : existing.front().sequence + 1;
    const std::string target = (fs::path(folder) / backupName(sequence, clock::now())).string();
    std::map<std::string, StoreValue> readBack;
    if (ok) {
        removeQuietly(temp);  // left by a run that died mid-copy
        ok = writeCopy(db_, temp, error) && readStoreBackup(temp, readBack, error);
    }
    if (ok && readBack != values_) {
        ok = false;
        error = "the copy read back " + std::to_string(readBack.size()) + " entries that differ from the " +
                std::to_string(values_.size()) + " in memory";
    }
    if (ok) {
        // Only a copy that passed the comparison gets a name that listing recognises; a run that
        // dies earlier leaves just the temporary file.
        fs::rename(temp, target, ec);
        if (ec) {
            ok = false;
            error = "cannot name it \"" + target + "\": " + ec.message();
        }
    }
    if (!ok) {
        removeQuietly(temp);
        backupProblem_ = error;
        log::error("store: backup failed, no copy kept: %s", error.c_str());
        return false;
    }
    backupProblem_.clear();
    syncPath(folder, O_RDONLY | O_DIRECTORY);  // the rename is durable once the folder is synced
    log::info("store: backup \"%s\" kept (%zu entries, checked)", target.c_str(), values_.size());
    rotate(dir, keep);
    return true;
}

void Store::recoverFromBackups(const std::string& damagedPath) {
    const std::string dir = dataDir();
    std::vector<StoreBackupInfo> all = listStoreBackups(dir);
    // Tries the newest copy first and goes back one at a time past those that do not verify. A
    // failed write-back ends the search instead, since the trouble then lies with the store and
    // not with the copy.
    for (const StoreBackupInfo& b : all) {
        std::map<std::string, StoreValue> entries;
        std::string why;
        if (!readStoreBackup(b.path, entries, why)) {
            log::warn("store: backup \"%s\" cannot be restored: %s", b.path.c_str(), why.c_str());
            continue;
        }
        if (!replaceAll(entries)) {
            log::error("store: the backup \"%s\" could not be written back: %s", b.path.c_str(), problem_.c_str());
            break;
        }
        notice_ = "The save was damaged: the backup of " + backupTimeText(b.time) +
                  " was restored (play since then is lost).";
        log::error("store: restored %zu entries from the backup \"%s\" of %s; the damaged store is kept as \"%s\"",
                   entries.size(), b.path.c_str(), backupTimeText(b.time).c_str(), damagedPath.c_str());
        return;
    }
    // No copy to go back to: a new game starts, and none of the copies made before the
    // damage may rotate away while it plays.
    if (!all.empty()) pinThrough(dir, all.front().sequence);
    notice_ = all.empty() ? "The save was damaged and there is no backup: a new game starts; the damaged file is kept."
                          : "The save was damaged and no backup could be restored: a new game starts; the damaged file "
                            "and all " + std::to_string(all.size()) + " backups are kept.";
    log::error("store: %s (\"%s\")", notice_.c_str(), damagedPath.c_str());
}

bool Store::restoreBackup(const std::string& path, std::string& error) {
    std::map<std::string, StoreValue> entries;
    // The entries are in memory before the backup below is made, so nothing that step does to the
    // folder can affect what is restored.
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
    releasePinnedBackups();
    log::info("store: restored %zu entries from \"%s\"", entries.size(), path.c_str());
    return true;
}

void Store::releasePinnedBackups() {
    std::error_code ec;
    // remove() returns true only when a file was really deleted, so the message appears only if a
    // pin was in force.
    if (fs::remove(pinFile(dataDir()), ec))
        log::info("store: a good store is back; old backups rotate as usual again");
}

}  // namespace tg
