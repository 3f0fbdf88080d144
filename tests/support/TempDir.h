/*
 * Gives one test a directory of its own, named from the process id and a per-process counter. The
 * destructor removes the directory recursively. Copying is deleted so that exactly one object
 * removes it.
 */
#pragma once
// A fresh empty directory for one test, removed with everything in it afterwards.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace zb::test {

class TempDir {
public:
    TempDir() {
        // This counter is shared by every TempDir in the process. It keeps names distinct within
        // one process, while the process id separates concurrent test processes.
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("zb-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Clears any leftover directory of the same name, so the test starts from an empty one.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        // Restores the owner's permissions on the top directory first, so that a test which made
        // it read-only does not block the removal. Errors are collected in an error code instead
        // of being thrown, which keeps the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace zb::test
