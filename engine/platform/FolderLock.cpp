/*
 * Takes, reports and drops the lock on a folder: acquire opens the file, tries the lock without
 * waiting and keeps the descriptor in fd_, whose closing in release is what unlocks.
 */
#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tg {

std::string FolderLock::fileIn(const std::string& dir) {
    return (std::filesystem::path(dir.empty() ? "." : dir) / "store.lock").string();
}

FolderLock::Result FolderLock::acquire(const std::string& dir) {
    // A second acquire on the same folder would otherwise collide with this object's own lock,
    // since flock treats each open separately.
    release();
    holder_.clear();
    problem_.clear();
    const std::string path = fileIn(dir);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // a read-only folder still locks
    if (fd < 0) {
        problem_ = "cannot open \"" + path + "\": " + std::strerror(errno);
        return Result::Unavailable;
    }
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    if (rc != 0) {
        const int why = errno;
        if (why == EWOULDBLOCK) {
            char text[32] = {};
            ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            // Stops at the first non-digit, so "4711\n" gives "4711" and an empty file gives "".
            for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) holder_ += text[i];
            ::close(fd);
            return Result::HeldElsewhere;
        }
        ::close(fd);
        problem_ = "cannot lock \"" + path + "\": " + std::strerror(why);
        return Result::Unavailable;
    }
    // Written after locking, so a process that fails to get the lock never overwrites the holder's
    // id.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds all the same; only the message of a second process is poorer.
    }
    fd_ = fd;
    return Result::Acquired;
}

void FolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing drops the flock
    fd_ = -1;
}

}  // namespace tg
