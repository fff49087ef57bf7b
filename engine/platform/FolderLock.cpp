#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tg {
namespace {

int lockNow(int fd) {
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    return rc == 0 ? 0 : errno;
}

// The process id written in the lock file, "" when there is none.
std::string pidInFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return {};
    char text[32] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    ::close(fd);
    std::string pid;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) pid += text[i];
    return pid;
}

// The process holding a flock on the file `fd` names, from the kernel's list of locks
// (Linux); "" when unknown. Needed when the lock file was deleted under its holder.
std::string flockHolder(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, file;
        if (!(fields >> number >> kind) || kind != "FLOCK") continue;
        if (fields >> mode >> access >> pid >> file && file == wanted) return pid;
    }
    return {};
}

}  // namespace

std::string FolderLock::fileIn(const std::string& dir) {
    return (std::filesystem::path(dir.empty() ? "." : dir) / "store.lock").string();
}

FolderLock::Result FolderLock::acquire(const std::string& dir) {
    release();
    holder_.clear();
    problem_.clear();
    const std::string folder = dir.empty() ? "." : dir;
    const std::string path = fileIn(dir);
    // The folder itself is locked: a file can be deleted and made anew under its holder
    // (rm store.lock) and a second game would lock the new one, a folder cannot.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        const int why = lockNow(folderFd);
        if (why == EWOULDBLOCK) {
            holder_ = pidInFile(path);
            if (holder_.empty()) holder_ = flockHolder(folderFd);
            ::close(folderFd);
            return Result::HeldElsewhere;
        }
        if (why != 0) {  // a file system without folder locks: the file's lock alone serves
            ::close(folderFd);
            folderFd = -1;
        }
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // a read-only folder still locks
    if (fd < 0) {
        problem_ = "cannot open \"" + path + "\": " + std::strerror(errno);
        if (folderFd >= 0) ::close(folderFd);
        return Result::Unavailable;
    }
    // The file is locked too, so a holder of the file alone (an older build) still counts.
    const int why = lockNow(fd);
    if (why != 0) {
        if (why == EWOULDBLOCK) {
            holder_ = pidInFile(path);
            if (holder_.empty()) holder_ = flockHolder(fd);
        } else {
            problem_ = "cannot lock \"" + path + "\": " + std::strerror(why);
        }
        ::close(fd);
        if (folderFd >= 0) ::close(folderFd);
        return why == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds all the same; only the message of a second process is poorer.
    }
    fd_ = fd;
    folderFd_ = folderFd;
    return Result::Acquired;
}

void FolderLock::release() {
    // Closing drops the flocks.
    if (fd_ >= 0) ::close(fd_);
    if (folderFd_ >= 0) ::close(folderFd_);
    fd_ = folderFd_ = -1;
}

}  // namespace tg
