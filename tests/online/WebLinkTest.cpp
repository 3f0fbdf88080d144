/*
 * Checks that LaunchWebAddress starts whatever "xdg-open" comes first on PATH, passing the address
 * as exactly one argument. It must return before that program ends, and the program must still be
 * reaped. Anything but a well-formed http or https address is refused, and a missing opener gives
 * an empty result. The fixture writes the fake opener into a per-process temporary folder, puts
 * that folder ahead of the saved PATH, and restores PATH and deletes the folder when the fixture
 * is destroyed. Each test reads the opener's output files to see what it received and whether it
 * has finished.
 */
#include "online/WebLink.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/NullPlatform.h"
#include "shell/Game.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Polls the condition every 5 ms and returns false only once 10 s have passed without it holding.
bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Signal 0 sends nothing and only tests whether the process exists. A zombie still exists, so
// ESRCH means the opener has exited and has also been waited for.
bool Reaped(pid_t pid) { return kill(pid, 0) == -1 && errno == ESRCH; }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts a fake "xdg-open" first on PATH. It writes its argument count and arguments, one a
// line, to "args", waits a second and then writes "done".
class WebLinkTest : public ::testing::Test {
protected:
    // The folder name carries the process id, so test processes running at once never share a fake
    // opener. The script writes to args.tmp and then renames it, so "args" only ever appears
    // complete and Eventually cannot read a half-written file.
    WebLinkTest() : dir_(fs::temp_directory_path() / ("zb-weblink-" + std::to_string(getpid()))) {
        fs::create_directories(dir_);
        const fs::path opener = dir_ / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << (dir_ / "args.tmp").string()
                              << "'\nmv '" << (dir_ / "args.tmp").string() << "' '" << args().string()
                              << "'\nsleep 1\ntouch '" << done().string() << "'\n";
        // Owner execute permission is what lets the PATH lookup run the script.
        fs::permissions(opener, fs::perms::owner_all);
        // An unset PATH is saved as an empty string, so the destructor sets it to empty rather
        // than crashing on a null pointer.
        savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir_.string() + ":" + savedPath_).c_str(), 1);
    }
    ~WebLinkTest() override {
        setenv("PATH", savedPath_.c_str(), 1);
        fs::remove_all(dir_);
    }

    fs::path args() const { return dir_ / "args"; }
    fs::path done() const { return dir_ / "done"; }
    // Each launch in a loop starts with neither file present, so the checks see only that launch's
    // output.
    void Reset() {
        fs::remove(args());
        fs::remove(done());
    }

    fs::path dir_;
    std::string savedPath_;
};

TEST_F(WebLinkTest, OpenerGetsTheAddressAsOneArgumentAndIsReaped) {
    // The second address has an upper-case scheme and carries quotes, backticks, a pipe and
    // $(...). The expected "1\n" + address shows it reached the opener as one argument, byte for
    // byte.
    for (const std::string address : {"http://127.0.0.1:8642/", "HTTPS://127.0.0.1/a?b=1&c=$(touch%20x);`id`|x'\""}) {
        Reset();
        const auto pid = LaunchWebAddress(address);
        ASSERT_TRUE(pid) << address;
        // "done" is written only after the script's one-second sleep. If it already exists, the
        // call waited for the opener.
        EXPECT_FALSE(fs::exists(done())) << "returned only after the opener finished";
        ASSERT_TRUE(Eventually([&] { return fs::exists(args()); })) << address;
        EXPECT_EQ(ReadFile(args()), "1\n" + address + "\n");
        EXPECT_TRUE(Eventually([&] { return Reaped(*pid); })) << "opener left as a zombie";
    }
}

// Goes through Game with a headless platform whose picture loader always fails, and expects the
// configured site to reach the same fake opener.
TEST_F(WebLinkTest, GameOpensTheConfiguredSite) {
    NullCanvas canvas;
    RecordingAudio audio;
    HeadlessWindow window;
    struct : PictureLoader {
        bool Load(ImageList&, const fs::path&) override { return false; }
    } pictures;
    Game game(Platform{canvas, audio, window, pictures, ".", "."});
    OpenWebAddress(game, ZB_WEB_SITE);
    ASSERT_TRUE(Eventually([&] { return fs::exists(args()); }));
    EXPECT_EQ(ReadFile(args()), std::string("1\n") + ZB_WEB_SITE + "\n");
}

// The last address is built with an explicit length of 19: 17 visible characters, then a NUL and
// an "x". A plain C string would stop at the NUL.
TEST_F(WebLinkTest, AnythingButAWebAddressIsRefused) {
    for (const std::string& address : std::initializer_list<std::string>{
             "", "http://", "https:///etc/passwd", "file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/",
          "-http://127.0.0.1/", "--help", "http://127.0.0.1/a b", "http://127.0.0.1/\n", "mailto:a@127.0.0.1",
          "xhttp://127.0.0.1/", std::string("http://127.0.0.1/\0x", 19)}) {
        EXPECT_FALSE(LaunchWebAddress(address)) << address;
    }
    // No refused address may have run the opener at all.
    EXPECT_FALSE(fs::exists(args()));
}

TEST_F(WebLinkTest, MissingOpenerIsNoFailure) {
    // The "empty" folder is never created, so no xdg-open can be found. The launch must simply
    // report failure.
    setenv("PATH", (dir_ / "empty").c_str(), 1);
    EXPECT_FALSE(LaunchWebAddress("http://127.0.0.1:8642/"));
}

}  // namespace
}  // namespace zb
