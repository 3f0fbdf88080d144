#pragma once
// An exclusive lock on a lock file, held for the life of the object. Files that two game
// instances may update at once (read, merge, replace) are changed only under their lock, so
// one instance's save never throws away what the other saved meanwhile. The lock file exists
// only while the lock is held: the holder removes it when it lets go.
#include <filesystem>

namespace zb {

class FileLock {
public:
    // Waits until the lock is held; the lock file is made when missing. held() is false when the
    // lock file cannot be opened (a folder that cannot be written): the caller's save will fail.
    explicit FileLock(const std::filesystem::path& lockFile);
    // Removes the lock file, then lets go.
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    std::filesystem::path file_;
    int fd_ = -1;
};

}  // namespace zb
