#pragma once
// The persistent key-value store: a write-through map over SQLite. Reads come from memory
// (loaded once at open); every set is one committed transaction in the write-ahead log, so
// a value survives the game being killed once its setter returns true, and a power cut
// once sync() has run after it (the periodic save's, once a period: the log is not synced
// at every commit). Failures are logged, never thrown.
// A write that finds the file locked by another program is not waited for beyond a few
// milliseconds (the game's frame must not stall): it stays queued, readable at once, and is
// written with the next write or retryDelayedWrites(); close() waits a little longer and
// names what it could not write. Sets made while a Store::Batch lives go out together in
// one transaction when it ends. Rotating verified copies: backup(), restoreBackup() and
// StoreBackup.h. Main thread only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tg {

enum class StoreType { None, Int, Bool, Float, Text };
const char* storeTypeName(StoreType type);                     // "int", "bool", "float", "text", "none"
std::optional<StoreType> storeTypeFromName(const std::string& name);

using StoreValue = std::variant<int32_t, bool, float, std::string>;

// Reading a key stored with another type converts as follows (anything else: the default):
//   int   <- bool 0/1; float truncated toward zero when it fits int32; text that is a whole
//            decimal integer fitting int32.
//   bool  <- int/float != 0; text "true"/"1" or "false"/"0".
//   float <- int, bool 0/1; text that is a whole finite decimal number.
//   text  <- int in decimal; bool "true"/"false"; float in shortest round-trip form.
class Store {
public:
    // The process-wide store; the host opens it at start.
    static Store& getInstance();

    Store();  // in memory until open()
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (or creates) dir/store.db and loads it, waiting up to kOpenWaitMs for a lock. A file that is not a database or fails
    // its integrity check is moved aside to store.db.corrupt-<unix time> and a fresh one is
    // used; a folder or a store file that cannot be written leaves the store in memory (values
    // of an existing readable file are still loaded, and the file is left alone). Returns true
    // when writes reach the disk.
    // A damaged file is replaced by the newest backup that verifies (openNotice() says so);
    // with none, a fresh store starts and every backup is kept until a good store is back.
    bool open(const std::string& dir);
    // Opens dir/store.db only to read it (the save tool's list, get and export): nothing is
    // created, moved aside or written, now or later. A missing file reads as empty. False
    // (why in `error`) when the file cannot be read or fails its integrity check.
    bool openToRead(const std::string& dir, std::string& error);
    // What opening did that the player must be told ("" when nothing): a damaged store
    // replaced by a backup, or a fresh start with no good backup. Logged as well.
    const std::string& openNotice() const { return notice_; }
    // Writes what is delayed (waiting up to kCloseWaitMs), keeps the values in memory and
    // stops writing. False when delayed writes could not be written (logged by key).
    bool close();
    bool isPersistent() const { return db_ != nullptr; }
    // Why values are not reaching the disk ("" when they are): the folder or file cannot be
    // written, the file is locked by another program, the disk refused a write.
    const std::string& writeProblem() const { return problem_; }
    // Writes (and removals) kept in memory because the disk refused them; retried in order.
    size_t delayedWriteCount() const { return delayed_.size(); }
    // Transactions written to the file since open: one per committed write or batch.
    uint64_t commits() const { return commits_; }
    // Tries the delayed writes again (a few milliseconds at most); true when none is left.
    bool retryDelayedWrites();

    // Makes every commit so far durable against a power cut: one sync of the write-ahead
    // log (nothing when no commit came since the last). Commits in between survive a killed
    // game without it. False when the disk refused (logged); the next sync tries again.
    bool sync();
    // Syncs made by sync() since open (a checkpoint's own are not counted).
    uint64_t syncs() const { return syncs_; }

    // Moves the write-ahead log into the file and truncates it, so the log holds no disk
    // space. A reader in the way leaves it for the next time; journal_size_limit bounds the
    // log meanwhile.
    void checkpoint();
    // After a periodic save: once the log holds kCheckpointPages pages, moves them into the
    // file (syncing the log, then the file) without waiting for a reader; the next commit
    // writes the log again from its start, over the space it already holds, so its file
    // is not grown again (journal_size_limit cuts it back). True when it checkpointed:
    // then every commit is durable. A commit that fills kCheckpointBackstopPages
    // checkpoints by itself (a store nobody calls this on).
    bool checkpointIfDue();
    static constexpr int kCheckpointPages = 32;
    static constexpr int kCheckpointBackstopPages = 48;
    static constexpr int kWalLimitBytes = 256 * 1024;

    static constexpr int kOpenWaitMs = 2000;
    static constexpr int kWriteWaitMs = 2;
    static constexpr int kCloseWaitMs = 2000;
    const std::string& filePath() const { return path_; }

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    // Each returns true when the value is committed (false: kept in memory and delayed, or
    // refused, logged); inside a Batch, true when it is kept for the batch's write.
    bool setIntegerForKey(const std::string& key, int value);
    bool setBoolForKey(const std::string& key, bool value);
    bool setFloatForKey(const std::string& key, float value);
    bool setStringForKey(const std::string& key, const std::string& value);
    bool setValue(const std::string& key, const StoreValue& value);

    // Sets and removals made while a batch lives reach the disk together when it ends: one
    // transaction, so after a crash at any moment the file holds all of
    // them or none (a periodic save of several related keys). They are readable at once.
    // A batch the disk refuses stays delayed and is retried like any refused write; a batch
    // inside another writes with the outer one. Not for clear(), imports or restores.
    class Batch {
    public:
        explicit Batch(Store& store);
        ~Batch();  // commits if commit() was not called
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Ends the batch now. True when everything it holds (and anything delayed before)
        // is committed, or when an outer batch will write it.
        bool commit();

    private:
        Store* store_;  // null once committed
    };
    bool inBatch() const { return batchDepth_ > 0; }

    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    bool removeKey(const std::string& key);
    std::vector<std::string> keys() const;  // sorted
    StoreType typeOf(const std::string& key) const;
    std::optional<StoreValue> valueOf(const std::string& key) const;
    void flush() { retryDelayedWrites(); }
    bool clear();

    // {"version":1,"entries":{"KEY":{"type":"int","value":3},...}}. A key or text value that
    // is not valid UTF-8 (JSON text must be) is written readable, each such byte as "\xHH",
    // with its exact bytes in Base64 beside it ("key_base64", "value_base64"), which
    // importJson takes instead; an importer that knows neither field reads the escaped form.
    std::string exportJson() const;
    // Validates the whole document first; a bad one is refused (reason in `error`) touching
    // nothing. A good one replaces every entry in one transaction.
    bool importJson(const std::string& text, std::string& error);
    // The same validation alone, without any store: true when importJson would accept it.
    // `keys` (when given) gets the document's keys, sorted.
    static bool checkExport(const std::string& text, std::string& error, std::vector<std::string>* keys = nullptr);

    // Writes a consistent copy of the file into the data folder's backups/ (see StoreBackup.h),
    // reads it back (integrity check, every entry equal to memory) and keeps the newest
    // `keep`. A copy that fails the check is deleted and logged, never kept. Nothing is
    // written for an empty store, or when the newest backup already holds these values.
    // False when no new copy was kept for a reason worth a look (logged): the store is in
    // memory only, writes are still delayed, the disk refused, the copy read back wrong.
    // Tens of milliseconds for a large store: call it at leaving, not while frames tick.
    // Backups made before a damaged store was found are never rotated away until a good
    // store is back (a restore or an import); backupProblem() says why the last copy failed.
    bool backup(size_t keep = kBackupsKept);
    static constexpr size_t kBackupsKept = 5;
    // Why the last backup was not kept ("" when it was, or none was due): shown to the
    // player like a failing save.
    const std::string& backupProblem() const { return backupProblem_; }
    // Replaces every entry by the backup file `path` after reading it back. The current
    // entries are first kept as one more backup (none is rotated away), so nothing is lost.
    // False with `error` set when the backup is damaged or anything fails: nothing changed.
    bool restoreBackup(const std::string& path, std::string& error);

private:
    bool openFile(const std::string& path);
    // After a damaged file was moved to `damagedPath`: the newest backup that verifies
    // becomes the store; with none, every backup is kept. Sets notice_.
    void recoverFromBackups(const std::string& damagedPath);
    std::string dataDir() const;
    void releasePinnedBackups();  // a good store is back: the copies may rotate again
    // Writes `value` (nullopt: removes the key) after whatever is delayed, in one transaction.
    bool writeEntry(const std::string& key, const std::optional<StoreValue>& value);
    bool writeDelayed();
    bool endBatch();
    void noteRefused(int code, const std::string& key);
    bool replaceAll(const std::map<std::string, StoreValue>& entries);
    bool afterCheckpoint(int rc, int logPages, int movedPages);
    static int onCommit(void* self, sqlite3* db, const char* name, int pages);  // SQLite's log hook
    static bool parseExport(const std::string& text, std::map<std::string, StoreValue>& entries, std::string& error);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;  // writeDelayed's statements, kept until close
    sqlite3_stmt* remove_ = nullptr;
    std::string path_;
    std::map<std::string, StoreValue> values_;
    std::map<std::string, std::optional<StoreValue>> delayed_;  // nullopt: a removal
    std::string problem_;
    std::string notice_;
    std::string backupProblem_;
    int batchDepth_ = 0;
    uint64_t commits_ = 0;
    uint64_t syncs_ = 0;
    bool unsynced_ = false;  // a commit since the last sync or complete checkpoint
    int logPages_ = 0;       // pages in the log not yet moved into the file
};

}  // namespace tg
