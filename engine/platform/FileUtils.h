#pragma once
// Finding and reading the game's files: resource search paths, the writable folder,
// whole-file reads and atomic writes. Main thread only.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace tg {

// A whole-file read of a file a user names (settings, notifications, an import, a script)
// that can neither hang nor exhaust memory: only a regular file, at most `maxBytes`.
struct FileRead {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Failed;
    std::string text;   // Ok: the contents
    std::string error;  // otherwise: one line naming the file and why ("... is a folder")
    explicit operator bool() const { return status == Status::Ok; }
};
// Missing only when nothing exists at `path`; a folder, a FIFO, a device, an unreadable or
// too large file is Failed.
FileRead readRegularFile(const std::string& path, size_t maxBytes);

// Resolves resource names against search paths and owns the writable folder.
class FileUtils {
public:
    static FileUtils& getInstance();
    FileUtils() = default;

    // Folder that relative search paths are taken from (the host sets the content folder).
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    // Tried in order; a relative entry is joined to the resource root. The root itself
    // is always tried last.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void addSearchPath(const std::string& path, bool front = false);

    // Absolute path of the first match, or "" when nothing matches (one logged error per
    // missing name, however often it is asked). Absolute names pass through when they exist.
    std::string fullPathForFilename(const std::string& name);
    // Same search, never logs.
    bool isFileExist(const std::string& name);

    // Whole-file reads through the search; empty + one logged error when unreadable.
    std::string getStringFromFile(const std::string& name);
    std::vector<uint8_t> getDataFromFile(const std::string& name);

    // Folder the game may write to; always ends with '/'. Created if missing.
    std::string getWritablePath() const { return writablePath_; }
    bool setWritablePath(const std::string& dir);

    // Writes through a temporary file and a rename, so readers see the old or the new
    // file, never a half-written one. Logs and returns false on failure.
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path);
    bool writeStringToFile(const std::string& text, const std::string& path);

    // Forgets cached lookups (files added to the resource folders at run time).
    void purgeCachedEntries();

private:
    std::string resolve(const std::string& name);

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_ = "./";
    std::unordered_map<std::string, std::string> cache_;  // name -> full path ("" = missing)
    std::set<std::string> reportedMissing_;
};

}  // namespace tg
