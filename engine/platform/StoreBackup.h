#pragma once
// The store's rotating backups: whole copies of store.db kept in DATA_DIR/backups/ as
// store-<sequence>-<unix time>.db. Store::backup() writes and checks them (the host calls it
// after each background save); the save tool lists them and restores one. The sequence
// orders them, so a clock set back (a headless run's --clock) cannot make the newest copy
// look oldest and rotate it away. Reading never changes a backup. When a damaged store could
// not be restored from any of them, the file keep-every-backup (the newest sequence then)
// keeps every copy up to it until a good store is back.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Store.h"

namespace tg {

struct StoreBackupInfo {
    std::string path;
    uint64_t sequence = 0;
    int64_t time = 0;     // Unix seconds when written (the store's clock)
    uintmax_t bytes = 0;  // file size
};

std::string storeBackupFolder(const std::string& dataDir);  // dataDir/backups
// The backups in `dataDir`, newest first; files not named like ours are ignored.
std::vector<StoreBackupInfo> listStoreBackups(const std::string& dataDir);
// Opens a backup read-only, runs SQLite's integrity check and reads every entry. False (why
// in `error`) when the file is missing, not a database, damaged or not a store.
bool readStoreBackup(const std::string& path, std::map<std::string, StoreValue>& entries, std::string& error);
// What keeps backups from being made in `dataDir` ("" when nothing): a file named backups.
std::string storeBackupFolderProblem(const std::string& dataDir);
// The newest sequence kept whatever the rotation (made before a damaged store none of them
// could replace), or nullopt.
std::optional<uint64_t> pinnedStoreBackups(const std::string& dataDir);
// "2027-01-03 16:40:12 UTC" for a backup's time.
std::string backupTimeText(int64_t unixSeconds);

}  // namespace tg
