#pragma once
// Reading a store file's table, shared by the store and its backups (not part of the
// store's contract; engine/platform only).
#include <map>
#include <string>

#include "engine/platform/Store.h"

namespace tg::storefile {

// Reads every row of the kv table; false (why in `error`) when the file cannot be read as ours.
bool loadRows(sqlite3* db, std::map<std::string, StoreValue>& out, std::string& error);
// A file: URI that opens `path` as immutable (no locks, no -shm), for files nobody writes.
std::string immutableUri(const std::string& path);

}  // namespace tg::storefile
