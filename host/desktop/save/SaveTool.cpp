/*
 * Carries out the `save` subcommands on the store in a data folder and returns the exit status.
 * runSaveTool checks the words first and opens the store only once they make sense, so a mistyped
 * command touches nothing. Commands that write (set, import, restore) first take the folder lock
 * and then open the store for writing; list, get and export open it for reading and take no lock.
 * Results go to `out` and problems to `err`. Status 1 stands for a missing key, a folder in use or
 * a backup folder problem, and 2 for the other failures.
 */
#include "host/desktop/save/SaveTool.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>


#include "engine/base/FloatText.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Store.h"
#include "engine/platform/StoreBackup.h"

namespace {

using tg::Store;
using tg::StoreType;
using tg::StoreValue;

// An export of about a million entries; a bigger file is not one of ours.
constexpr size_t kMaxImportBytes = 128u << 20;

// Parses a value given on the command line as `type`; nullopt when it does not fit.
std::optional<StoreValue> parseValue(StoreType type, const std::string& text) {
    switch (type) {
        case StoreType::Int: {
            int32_t v{};
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // from_chars neither skips blanks nor takes a leading '+', and it reports values
            // outside int32: "2147483647" passes, "2147483648" does not. The pointer test refuses
            // leftovers as in "12x".
            if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
            return StoreValue(v);
        }
        case StoreType::Bool:
            if (text == "true" || text == "1") return StoreValue(true);
            if (text == "false" || text == "0") return StoreValue(false);
            return std::nullopt;
        case StoreType::Float: {
            std::optional<float> v = tg::text::parseFloat(text);
            // Only finite numbers are stored, so infinities and NaN are refused even if the parser
            // yields them.
            if (!v || !std::isfinite(*v)) return std::nullopt;
            return StoreValue(*v);
        }
        case StoreType::Text: return StoreValue(text);
        case StoreType::None: break;
    }
    return std::nullopt;
}

// Keys the store could not list again, or that `save list` would split: refused at the door.
std::string keyProblem(const std::string& key) {
    if (key.empty()) return "a key must not be empty";
    if (key.find_first_of("\t\r\n") != std::string::npos) return "a key must not hold tabs or line breaks";
    return {};
}

// The writing commands take the data folder, so a running game and the tool never both
// write it (each would overwrite the other's progress).
bool lockFolder(tg::FolderLock& lock, const std::string& dataDir, std::ostream& err) {
    std::error_code ec;
    // The folder is created before the lock is tried, so a first `set` or `import` into a new
    // folder can work. The error_code form does not throw; a failure here is left for opening the
    // store to report.
    std::filesystem::create_directories(dataDir, ec);
    switch (lock.acquire(dataDir)) {
        case tg::FolderLock::Result::Acquired: return true;
        case tg::FolderLock::Result::Unavailable: return true;  // opening the store says what is wrong
        case tg::FolderLock::Result::HeldElsewhere: break;
    }
    // The holder's process number is added only when the lock knows it. Callers turn the false
    // into exit status 1.
    err << "save: the data folder \"" << dataDir << "\" is in use by a running terraguard"
        << (lock.holderPid().empty() ? std::string() : " (process " + lock.holderPid() + ")")
        << "; close the game first, nothing changed\n";
    return false;
}

bool openStore(Store& store, const std::string& dataDir, std::ostream& err) {
    const bool opened = store.open(dataDir);
    // The notice is printed whether or not the open succeeded, since a store that did open may
    // still have something to tell the user.
    if (!store.openNotice().empty()) err << "save: " << store.openNotice() << "\n";
    if (opened) return true;
    err << "save: cannot open the store in \"" << dataDir << "\"\n";
    return false;
}

// The reading commands change nothing, not even a damaged store (the next game restores it).
bool openToRead(Store& store, const std::string& dataDir, std::ostream& err) {
    std::string error;
    if (store.openToRead(dataDir, error)) return true;
    err << "save: the store in \"" << dataDir << "\" cannot be read (" << error
        << "); nothing changed. The next game restores the newest good backup (see \"save backups\")\n";
    return false;
}

// Prints the reason, if there is one, followed by the whole usage text. Returning the status lets
// callers write `return usageError(...)`.
int usageError(std::ostream& err, const std::string& why) {
    if (!why.empty()) err << "save: " << why << "\n";
    err << saveToolUsage();
    return 2;
}

// One entry a line whatever it holds: line breaks, tabs, backslashes, control characters
// and bytes that are not UTF-8 are escaped as the log escapes them (`get` prints a value raw).
int list(Store& store, std::ostream& out) {
    constexpr size_t kWhole = std::string::npos;
    // Columns are key, type and value, separated by tabs. Key and value are both escaped, so
    // neither can add a column or a line of its own.
    for (const std::string& key : store.keys())
        out << tg::log::outside(key, kWhole) << '\t' << tg::storeTypeName(store.typeOf(key)) << '\t'
            << tg::log::outside(store.getStringForKey(key), kWhole) << '\n';
    return 0;
}

int get(Store& store, const std::string& key, std::ostream& out, std::ostream& err) {
    // Asking hasKey first keeps a missing key (status 1) apart from a stored empty text, which
    // prints an empty line and returns 0.
    if (!store.hasKey(key)) {
        err << "save: no value stored under \"" << key << "\"\n";
        return 1;
    }
    out << store.getStringForKey(key) << '\n';
    return 0;
}

int exportTo(Store& store, bool present, const std::string& dataDir, const std::string& file, std::ostream& err) {
    // An empty export imported later would wipe a real save: a mistyped --data-dir must not make one.
    if (!present) {
        err << "save: there is no store in \"" << dataDir << "\" (check --data-dir); nothing exported\n";
        return 2;
    }
    // A store file that exists but has no keys is refused too, with its own message, because
    // `present` only says that the file is there.
    if (store.keys().empty()) {
        err << "save: the store in \"" << dataDir << "\" holds nothing; nothing exported\n";
        return 2;
    }
    if (!tg::FileUtils::getInstance().writeStringToFile(store.exportJson(), file)) {
        err << "save: cannot write \"" << file << "\"\n";
        return 2;
    }
    return 0;
}

// The file is read and checked before the store is opened, so a refused file touches
// nothing: no store file is created, and a damaged one is not moved aside.
std::optional<std::string> readImport(const std::string& file, std::ostream& err) {
    // The limit is 128 × 1048576 = 134217728 bytes.
    tg::FileRead read = tg::readRegularFile(file, kMaxImportBytes);
    if (!read) {
        err << "save: cannot read the import: " << read.error << "; nothing changed\n";
        return std::nullopt;
    }
    std::string error;
    if (!Store::checkExport(read.text, error)) {
        err << "save: \"" << file << "\" refused, nothing changed: " << error << "\n";
        return std::nullopt;
    }
    // The explicit move matters: a member of a local is not moved by a plain return, and the text
    // can be as large as the import limit.
    return std::move(read.text);
}

int importFrom(Store& store, const std::string& file, const std::string& text, bool replace, std::ostream& err) {
    std::string error;
    std::vector<std::string> incoming;
    // Runs again just to collect the file's keys; the result is ignored because readImport has
    // already accepted this same text.
    Store::checkExport(text, error, &incoming);
    const std::vector<std::string> stored = store.keys();
    // binary_search needs `incoming` in ascending order, so checkExport has to deliver the keys
    // sorted.
    bool keepsAny = std::any_of(stored.begin(), stored.end(), [&](const std::string& k) {
        return std::binary_search(incoming.begin(), incoming.end(), k);
    });
    // One shared key is enough to go ahead: with a and b stored, a file holding b and c is
    // imported without --replace, while a file holding only c is refused. An empty store has
    // nothing to lose and takes any accepted file.
    if (!stored.empty() && !keepsAny && !replace) {
        err << "save: importing \"" << file << "\" would remove every one of the " << stored.size()
            << " stored keys; give --replace if that is what you want. Nothing changed\n";
        return 2;
    }
    if (!store.importJson(text, error)) {
        err << "save: \"" << file << "\" refused, nothing changed: " << error << "\n";
        return 2;
    }
    return 0;
}

// Newest first, numbered from 1 as `save restore` takes them; each is read to count its keys.
int listBackups(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    // Asked first, so that a problem with the backup folder is not mistaken for having no backups,
    // which is a normal result with status 0.
    if (std::string problem = tg::storeBackupFolderProblem(dataDir); !problem.empty()) {
        err << "save: no backups can be kept: " << problem << "; move it away and the next leaving makes one\n";
        return 1;
    }
    std::vector<tg::StoreBackupInfo> backups = tg::listStoreBackups(dataDir);
    if (backups.empty()) {
        out << "no backups in \"" << tg::storeBackupFolder(dataDir) << "\"\n";
        return 0;
    }
    const std::optional<uint64_t> pinned = tg::pinnedStoreBackups(dataDir);
    // Damaged backups are listed and keep their number. Leaving them out would shift the later
    // ones, and `restore`, which indexes the same listing, would pick another backup than the one
    // shown.
    for (size_t i = 0; i < backups.size(); ++i) {
        std::map<std::string, StoreValue> entries;
        std::string error;
        bool good = tg::readStoreBackup(backups[i].path, entries, error);
        // With pinned at 7, the backups with sequence 5 and 7 get the "kept" note and 8 does not;
        // without a pinned value none does.
        out << i + 1 << '\t' << tg::backupTimeText(backups[i].time) << '\t'
            << (good ? std::to_string(entries.size()) + " keys" : "damaged: " + error) << '\t' << backups[i].bytes
            << " bytes"
            << (pinned && backups[i].sequence <= *pinned ? "\tkept: made before the store was damaged" : "") << "\n";
    }
    return 0;
}

std::optional<size_t> parseIndex(const std::string& text) {
    size_t n = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // 0 is refused because callers subtract 1 and the unsigned result would wrap to a huge index.
    // "-1" and "2x" fail as well.
    if (ec != std::errc() || p != text.data() + text.size() || text.empty() || n == 0) return std::nullopt;
    return n;
}

int restore(const std::string& dataDir, const std::string& which, std::ostream& out, std::ostream& err) {
    auto index = parseIndex(which);
    if (!index) return usageError(err, "restore needs a backup number from \"save backups\" (1 is the newest)");
    // Declared before `store`, so it is destroyed after it and the lock object outlives the open
    // store.
    tg::FolderLock lock;
    if (!lockFolder(lock, dataDir, err)) return 1;
    // Listed after the lock is taken: a game leaving between listing and locking would add a
    // backup and shift the numbers. A number is just a position in the current list, so it can
    // mean another backup later.
    std::vector<tg::StoreBackupInfo> backups = tg::listStoreBackups(dataDir);
    if (*index > backups.size()) {
        err << "save: there is no backup " << *index << " (" << backups.size()
            << " kept; see \"save backups\"); nothing changed\n";
        return 2;
    }
    // Numbers start at 1 and the vector at 0. The entry belongs to the local list, so its path and
    // time can still be used in the message after the restore.
    const tg::StoreBackupInfo& chosen = backups[*index - 1];
    Store store;
    if (!openStore(store, dataDir, err)) return 2;
    // Noted before the restore replaces the contents; afterwards the old state could no longer be
    // told from the store.
    const bool hadAny = !store.keys().empty();
    std::string error;
    if (!store.restoreBackup(chosen.path, error)) {
        err << "save: cannot restore backup " << *index << ": " << error << "\n";
        return 2;
    }
    out << "restored backup " << *index << " of " << tg::backupTimeText(chosen.time) << " (" << store.keys().size()
        << " keys)" << (hadAny ? "; the store as it was is kept as backup 1" : "") << "\n";
    return 0;
}

}  // namespace

std::string saveToolUsage() {
    return "usage: terraguard save <command> [--data-dir DIR]\n"
           "  list                                   every key, its type and value, one a line\n"
           "                                         (\\n \\r \\t \\\\ \\xHH \\uHHHH stand for line breaks,\n"
           "                                         tabs, backslashes, controls, bytes that are no UTF-8)\n"
           "  get KEY                                the value alone\n"
           "  set KEY VALUE [--type int|bool|float|text]   (default type: text)\n"
           "  export FILE                            the whole store as typed JSON (an empty or\n"
           "                                         missing store is an error)\n"
           "  import FILE [--replace]                replace the whole store from such a file;\n"
           "                                         --replace is needed when the file keeps none\n"
           "                                         of the stored keys (it would wipe the save)\n"
           "  backups                                the verified backups kept at each leaving of\n"
           "                                         the game (newest first): number, time, keys, size\n"
           "  restore N                              replace the store by backup N after checking\n"
           "                                         it again; the store as it was becomes a backup\n"
           "set, import and restore refuse to run while a game plays from the same data folder.\n";
}

// `args` starts with the save command itself and is expected without --data-dir, whose value comes
// in separately.
int runSaveTool(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                std::ostream& err) {
    if (args.empty()) return usageError(err, "");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << saveToolUsage();
        return 0;
    }

    if (command == "set") {
        // The --type option may sit anywhere after the command.
        std::vector<std::string> words;
        StoreType type = StoreType::Text;
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--type") {
                // A --type at the very end has no word after it and counts as an unknown type. If
                // the option is given twice, the last one wins.
                auto t = i + 1 < args.size() ? tg::storeTypeFromName(args[i + 1]) : std::nullopt;
                if (!t) return usageError(err, "--type needs one of int, bool, float, text");
                type = *t;
                ++i;
            } else {
                // "set --type int coins 5" and "set coins 5 --type int" both leave the words coins
                // and 5.
                words.push_back(args[i]);
            }
        }
        if (words.size() != 2) return usageError(err, "set needs KEY and VALUE");
        if (std::string why = keyProblem(words[0]); !why.empty()) {
            err << "save: " << why << "; nothing changed\n";
            return 2;
        }
        auto value = parseValue(type, words[1]);
        if (!value) {
            err << "save: \"" << words[1] << "\" is not a valid " << tg::storeTypeName(type) << " value\n";
            return 2;
        }
        // Key and value have been checked by now, so a refused `set` neither creates the folder
        // nor opens a store. The lock stands before the store so that it is destroyed last.
        tg::FolderLock lock;
        if (!lockFolder(lock, dataDir, err)) return 1;
        Store store;
        if (!openStore(store, dataDir, err)) return 2;
        if (!store.setValue(words[0], *value)) {
            err << "save: cannot write \"" << words[0] << "\"\n";
            return 2;
        }
        return 0;
    }

    if (command == "backups") {
        if (args.size() != 1) return usageError(err, "backups takes no arguments");
        return listBackups(dataDir, out, err);
    }
    if (command == "restore") {
        if (args.size() != 2) return usageError(err, "restore needs one backup number");
        return restore(dataDir, args[1], out, err);
    }

    struct Command {
        const char* name;
        size_t words;  // including the command itself
    };
    // The remaining commands share the open step below, so each needs just a name and an exact
    // word count: "export FILE" is 2.
    static constexpr Command kCommands[] = {{"list", 1}, {"get", 2}, {"export", 2}, {"import", 2}};
    const Command* found = nullptr;
    for (const Command& c : kCommands)
        if (command == c.name) found = &c;
    if (!found) return usageError(err, "unknown command \"" + command + "\"");
    std::vector<std::string> words = args;
    bool replace = false;
    if (command == "import") {
        // Taking the flag out before the count leaves the file at words[1] wherever the flag
        // stood. One occurrence is removed, so a second --replace makes the count wrong. For the
        // other commands the word is an ordinary argument.
        auto flag = std::find(words.begin() + 1, words.end(), "--replace");
        replace = flag != words.end();
        if (replace) words.erase(flag);
    }
    if (words.size() != found->words) return usageError(err, "wrong number of arguments for " + command);

    std::optional<std::string> importText;
    if (command == "import" && !(importText = readImport(words[1], err))) return 2;
    // Declared outside the `if` so that an import holds it until the function returns. The reading
    // commands never acquire it and therefore also work while a game plays.
    tg::FolderLock lock;
    if (command == "import" && !lockFolder(lock, dataDir, err)) return 1;

    Store store;
    // Reading a folder that holds no store yet shows an empty one and creates nothing.
    bool readOnly = command != "import";
    std::error_code ec;
    // Looked up before the open, because afterwards a missing store and an empty one look alike;
    // `export` reports them differently. With the error_code form, a path that cannot be examined
    // counts as not present.
    bool present = std::filesystem::exists(std::filesystem::path(dataDir) / "store.db", ec);
    // Both helpers have already printed the reason when they return false.
    if (readOnly ? !openToRead(store, dataDir, err) : !openStore(store, dataDir, err)) return 2;
    if (command == "list") return list(store, out);
    if (command == "get") return get(store, args[1], out, err);
    if (command == "export") return exportTo(store, present, dataDir, words[1], err);
    return importFrom(store, words[1], *importText, replace, err);
}
