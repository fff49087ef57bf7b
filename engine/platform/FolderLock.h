#pragma once
// One writer at a time per data folder: an exclusive advisory lock (flock) on the folder
// itself and on the file `store.lock` in it. The folder's lock cannot be swapped under its
// holder (a deleted and remade lock file is a new file, the folder is the same one). The
// kernel drops the locks when their holder closes them or dies, kill -9 included, so a
// crash never leaves the folder locked. The file stays; it holds the holder's process id
// for the message the next one prints (when it was deleted, the kernel's list of locks
// names the holder). Children started by the holder do not inherit the lock.
#include <string>

namespace tg {

class FolderLock {
public:
    enum class Result {
        Acquired,       // this process now holds the folder
        HeldElsewhere,  // another process holds it: do not write
        Unavailable,    // no lock can be made there (unwritable folder, no lock support)
    };

    FolderLock() = default;
    ~FolderLock() { release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Does not wait. On HeldElsewhere, holderPid() names the other process when known;
    // on Unavailable, problem() says why.
    [[nodiscard]] Result acquire(const std::string& dir);
    void release();
    bool held() const { return fd_ >= 0; }
    const std::string& holderPid() const { return holder_; }
    const std::string& problem() const { return problem_; }

    static std::string fileIn(const std::string& dir);  // dir/store.lock

private:
    int fd_ = -1;        // store.lock
    int folderFd_ = -1;  // the folder; -1 where its file system has no folder locks
    std::string holder_;
    std::string problem_;
};

}  // namespace tg
