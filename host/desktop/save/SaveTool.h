#pragma once
// The "save" subcommand: lists, reads, writes, exports and imports the store in a data
// folder, and lists and restores the store's rotating backups (StoreBackup.h). Players use
// it to back up and move saves; tests use it to set up states.
#include <ostream>
#include <string>
#include <vector>

// `args` are the words after "save" with --data-dir already taken out. Exit codes:
// 0 done, 1 key not stored (get) or the data folder in use by a running game (set, import,
// restore), 2 bad command line, bad key or value, refused import, export or restore.
int runSaveTool(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                std::ostream& err);

std::string saveToolUsage();
