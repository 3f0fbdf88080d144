#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zb {
namespace {

// Waits for the lock on an open file; false on an error other than an interruption.
bool Lock(int fd) {
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) return false;
    return true;
}

// True while the name still leads to the open file. A holder removes the file before it lets
// go, so a waiter may wake holding a file nobody else can find any more: it must start again.
bool StillNamed(int fd, const std::filesystem::path& file) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& lockFile) : file_(lockFile) {
    // The lock goes with the process, so a game that dies while saving never blocks another
    // (its lock file stays behind, empty, until the next save takes it and removes it).
    for (;;) {
        fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return;
        if (!Lock(fd_)) break;
        if (StillNamed(fd_, file_)) return;
        ::close(fd_);
    }
    ::close(fd_);
    fd_ = -1;
}

FileLock::~FileLock() {
    if (fd_ < 0) return;
    ::unlink(file_.c_str());
    ::close(fd_);
}

}  // namespace zb
