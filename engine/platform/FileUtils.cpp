/*
 * Turns resource names into full paths, reads whole files into memory and replaces files in one
 * step. fullPathForFilename and isFileExist both go through resolve, which remembers hits and
 * misses in a cache; changing the root or the search paths empties it, because old answers may no
 * longer hold. getDataFromFile finds its file this way, while writeDataToFile joins a relative
 * path to the writable folder. readRegularFile stands apart: it takes the path as given, does no
 * search and returns its error instead of logging it.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace tg {
namespace {

// The error_code overload turns a failed lookup into false instead of an exception. A symbolic
// link counts as what it points to.
bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The path is tidied as text: "/data/./a/../b.png" becomes "/data/b.png" without asking the disk,
// so symbolic links stay unresolved.
std::string absoluteOf(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal().string();
}

// One write may take fewer bytes than asked, so the loop moves on by what was taken: with 60 of
// 100 bytes written, the next call gets the last 40. An interrupted call is repeated; after
// another error errno is left for the caller.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

FileRead failed(FileRead::Status status, std::string error) {
    FileRead r;
    r.status = status;
    r.error = std::move(error);
    return r;
}

}  // namespace

FileRead readRegularFile(const std::string& path, size_t maxBytes) {
    const std::string quoted = "\"" + path + "\"";
    // Non-blocking, so opening a FIFO returns at once instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return failed(FileRead::Status::Missing, quoted + " does not exist");
        if (errno == EISDIR) return failed(FileRead::Status::Failed, quoted + " is a folder, not a file");
        return failed(FileRead::Status::Failed, "cannot read " + quoted + ": " + std::strerror(errno));
    }
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // The checks look at the open descriptor, not the path, so they hold for the very file that is
    // read even if the name is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failed(FileRead::Status::Failed, "cannot read " + quoted + ": " + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return failed(FileRead::Status::Failed, quoted + " is a folder, not a file");
    if (!S_ISREG(st.st_mode))
        return failed(FileRead::Status::Failed, quoted + " is not a regular file (a pipe, a socket or a device)");
    const std::string tooLarge = quoted + " is larger than " + std::to_string(maxBytes) + " bytes";
    // Refusing by the reported size comes before the resize, so a huge file costs no memory.
    if (static_cast<uintmax_t>(st.st_size) > maxBytes) return failed(FileRead::Status::Failed, tooLarge);
    FileRead r;
    r.text.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // The file may grow while it is read: one byte past the cap is enough to refuse it.
    for (;;) {
        // A full buffer does not prove the end of the file, so it grows until read returns 0. With
        // a cap of 1000 and a 100-byte file, it goes from 100 to min(1001, 4096) = 1001, the next
        // read returns 0 and the text is cut back to 100. A reported size of 0 starts here too.
        if (got == r.text.size()) {
            if (r.text.size() > maxBytes) return failed(FileRead::Status::Failed, tooLarge);
            r.text.resize(std::min(maxBytes + 1, std::max<size_t>(r.text.size() * 2, 4096)));
        }
        ssize_t n = ::read(fd, r.text.data() + got, r.text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(FileRead::Status::Failed, "cannot read " + quoted + ": " + std::strerror(errno));
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > maxBytes) return failed(FileRead::Status::Failed, tooLarge);
    r.text.resize(got);
    r.status = FileRead::Status::Ok;
    return r;
}

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    resourceRoot_ = dir;
    cache_.clear();
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
    cache_.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front)
        searchPaths_.insert(searchPaths_.begin(), path);
    else
        searchPaths_.push_back(path);
    cache_.clear();
}

void FileUtils::purgeCachedEntries() { cache_.clear(); }

std::string FileUtils::resolve(const std::string& name) {
    if (name.empty()) return "";
    fs::path asked(name);
    if (asked.is_absolute()) return isRegularFile(asked) ? absoluteOf(asked) : "";  // files appear at run time

    // Misses are cached as "" as well, so a relative name that was not found stays missing until
    // the cache is emptied.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    fs::path root = resourceRoot_.empty() ? fs::path(".") : fs::path(resourceRoot_);
    std::string found;
    for (const std::string& sp : searchPaths_) {
        fs::path dir(sp);
        // With root "content", entry "hd" and name "a.png" the candidate is "content/hd/a.png"; an
        // absolute entry ignores the root.
        fs::path candidate = (dir.is_absolute() ? dir : root / dir) / asked;
        if (isRegularFile(candidate)) {
            found = absoluteOf(candidate);
            break;
        }
    }
    if (found.empty() && isRegularFile(root / asked)) found = absoluteOf(root / asked);
    cache_.emplace(name, found);
    return found;
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    std::string full = resolve(name);
    // insert().second is true for the first report of a name only. Emptying the lookup cache does
    // not reset this set.
    if (full.empty() && reportedMissing_.insert(name).second)
        log::error("file not found: \"%s\"", name.c_str());
    return full;
}

bool FileUtils::isFileExist(const std::string& name) { return !resolve(name).empty(); }

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) {
    std::string full = fullPathForFilename(name);
    if (full.empty()) return {};
    std::vector<uint8_t> data;
    FILE* f = std::fopen(full.c_str(), "rb");
    bool ok = f != nullptr;
    if (f) {
        uint8_t buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
        ok = !std::ferror(f);
        std::fclose(f);
    }
    if (!ok) {
        // Shares the set with fullPathForFilename, so a name already reported as missing is not
        // logged again here.
        if (reportedMissing_.insert(name).second) log::error("cannot read \"%s\"", full.c_str());
        return {};
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) {
    std::vector<uint8_t> data = getDataFromFile(name);
    return {data.begin(), data.end()};
}

bool FileUtils::setWritablePath(const std::string& dir) {
    if (dir.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The folder's existence decides, not the error from creating it. On failure the previous
    // writable path stays in force.
    if (!fs::is_directory(dir, ec)) {
        log::error("writable folder \"%s\" cannot be created", dir.c_str());
        return false;
    }
    writablePath_ = absoluteOf(dir);
    if (writablePath_.back() != '/') writablePath_ += '/';
    return true;
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) {
    fs::path target(path);
    if (target.is_relative()) target = fs::path(writablePath_) / target;
    // The temporary file sits beside the target because rename cannot cross file systems; the
    // process id keeps two processes from sharing it.
    std::string tmp = target.string() + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::error("cannot write \"%s\": %s", target.c_str(), std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    bool ok = writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // close stands left of && so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(tmp.c_str(), target.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        log::error("cannot write \"%s\": %s", target.c_str(), std::strerror(savedErrno));
        return false;
    }
    // The rename is durable once the folder itself is synced.
    if (int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) {
    return writeDataToFile(std::vector<uint8_t>(text.begin(), text.end()), path);
}

}  // namespace tg
