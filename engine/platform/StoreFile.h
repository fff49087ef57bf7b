#pragma once
// Reading a store file's table, shared by the store and its backups (not part of the
// store's contract; engine/platform only).
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/Store.h"

namespace tg::storefile {

// Reads every row of the kv table; false (why in `error`) when the file cannot be read as ours.
bool loadRows(sqlite3* db, std::map<std::string, StoreValue>& out, std::string& error);
// A file: URI that opens `path` as immutable (no locks, no -shm), for files nobody writes.
std::string immutableUri(const std::string& path);
// Opens `name` (a path or a file: URI) read-only, runs SQLite's integrity check and reads
// every row. False (why in `error`, one line) when it cannot be opened, fails the check or
// is not a store. Writes nothing.
bool readVerified(const std::string& name, std::map<std::string, StoreValue>& out, std::string& error);
// Why the disk refused the last operation on `db` when it is full ("" otherwise): how much
// is free beside what the save may need in `dir`.
std::string diskFullProblem(sqlite3* db, int code, const std::string& dir);
// The same from its parts: SQLite's result code, the system's errno behind it, the free
// space where the store lives (nullopt: unknown).
std::string diskFullText(int code, int systemErrno, std::optional<uintmax_t> freeBytes);

}  // namespace tg::storefile
