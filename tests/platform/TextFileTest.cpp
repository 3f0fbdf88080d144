// Whole-file saves and bounded reads of the settings files.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "platform/TextFile.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace zb {
namespace {

std::string RawFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A settings-sized file whose every line tells which writer made it.
std::vector<std::string> WriterLines(char writer) {
    std::vector<std::string> lines;
    for (int i = 0; i < 25; ++i) lines.push_back(std::string(24, writer));
    return lines;
}

std::string Expected(char writer) {
    std::string text;
    for (const auto& line : WriterLines(writer)) text += line + "\r\n";
    return text;
}

// A process that saves the file the way the game does, over and over until it is killed.
// Spawned, not forked: a copy of this big test process would take far longer to start.
pid_t StartSaving(const std::filesystem::path& file, char writer) {
    const std::string program = std::string(ZB_BIN_DIR) + "/zb_save_loop";
    std::vector<std::string> args = {program, file.string()};
    for (const auto& line : WriterLines(writer)) args.push_back(line);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

TEST(TextFile, TwoProcessesKilledWhileSavingNeverLeaveAnEmptyOrTornFile) {
    test::TempDir dir;
    const auto file = dir.path() / "Config.cfg";
    const std::string a = Expected('A'), b = Expected('B');
    std::mt19937 random(17);
    int saved = 0, damaged = 0;
    std::string example;
    for (int round = 0; round < 300; ++round) {
        const pid_t first = StartSaving(file, 'A');
        const pid_t second = StartSaving(file, 'B');
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        // Long enough for both to start and save a few times, killed at a random point of a save.
        ::usleep(5'000 + random() % 10'000);
        ::kill(first, SIGKILL);
        ::kill(second, SIGKILL);
        ::waitpid(first, nullptr, 0);
        ::waitpid(second, nullptr, 0);
        if (!std::filesystem::exists(file)) continue;  // killed before the first save
        ++saved;
        const std::string content = RawFile(file);
        if (content != a && content != b) {
            ++damaged;
            example = content;
        }
    }
    EXPECT_GT(saved, 150) << "the savers hardly ever got to save";
    EXPECT_EQ(damaged, 0) << "of " << saved << " files; one had " << example.size() << " bytes";
}

TEST(TextFile, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    test::TempDir dir;
    const auto file = dir.path() / "Config.cfg";
    ASSERT_TRUE(WriteLinesReplacing(file, {"old"}));

    bool written = true;
    {
        test::FileSizeLimit limit(8);
        written = WriteLinesReplacing(file, WriterLines('N'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(RawFile(file), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(TextFile, ReadingStopsAtTheLineLimitsAndBlanksOverlongLines) {
    test::TempDir dir;
    const auto file = dir.path() / "Config.cfg";
    {
        std::ofstream out(file, std::ios::binary);
        out << "short\r\n" << std::string(10'000'000, 'X') << "\r\n" << std::string(16, 'Y') << "\r\n";
        out << "last\r\n" << "beyond\r\n";
    }
    const auto lines = ReadLines(file, LineLimits{.maxLines = 4, .maxLineLength = 16});
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"short", "", std::string(16, 'Y'), "last"}));

    const auto noEnd = dir.path() / "noend";
    std::ofstream(noEnd, std::ios::binary) << "a\nb" << std::string(20, 'Z');
    EXPECT_EQ(*ReadLines(noEnd, LineLimits{.maxLines = 9, .maxLineLength = 16}), (std::vector<std::string>{"a", ""}));
    EXPECT_FALSE(ReadLines(dir.path() / "missing", LineLimits{}));
}

}  // namespace
}  // namespace zb
