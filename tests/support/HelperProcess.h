#pragma once
// Starts one of the small test programs of tests/helpers (built beside the tests) as a process
// of its own and waits for it. Spawned, not forked: a copy of the big test process would take
// far longer to start.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace zb::test {

// The helper's process id, or -1 when it could not be started.
inline pid_t StartHelper(const std::string& name, std::vector<std::string> args) {
    const std::string program = std::string(ZB_BIN_DIR) + "/" + name;
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// The helper's exit code, or -1 when it did not exit normally.
inline int WaitForHelper(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace zb::test
