/*
 * Turns the player's held race actions into a five-bit key mask and back, keeps a race's masks as
 * runs of equal frames, and writes and parses the run-length text. HeldKeys and ApplyHeldKeys go
 * through the player's bindings by way of kKeyLetters, which ties each bit to its letter and its
 * race action. Append builds the runs while recording and KeysAt replays them. ReadFile checks the
 * file's kind and size on the open descriptor, reads the whole file, then hands the text to Read,
 * which names the failing line.
 */
#include "race/InputRecording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>

#include "shell/Game.h"
#include "shell/RaceControls.h"

namespace zb {
namespace {

struct KeyLetter {
    uint8_t bit;
    char letter;
    RaceAction action;
};

// The order of this table fixes the letter order of the written text: Up with Left is always
// written "UL", never "LU".
constexpr KeyLetter kKeyLetters[] = {
    {held::Up, 'U', RaceAction::Accelerate}, {held::Down, 'D', RaceAction::Brake},
    {held::Left, 'L', RaceAction::Left},     {held::Right, 'R', RaceAction::Right},
    {held::Space, 'S', RaceAction::Handbrake},
};

std::string KeysText(uint8_t keys) {
    std::string text;
    for (const KeyLetter& k : kKeyLetters)
        if (keys & k.bit) text += k.letter;
    return text.empty() ? "-" : text;
}

// Letters may come in any order and may repeat, so "LU" and "UUL" both give Up|Left. "-" means no
// keys only when it stands alone, and any unknown character, such as a lowercase letter, refuses
// the whole field.
std::optional<uint8_t> ParseKeys(const std::string& text) {
    if (text == "-") return uint8_t{0};
    uint8_t keys = 0;
    for (char c : text) {
        bool known = false;
        for (const KeyLetter& k : kKeyLetters)
            if (c == k.letter) {
                keys |= k.bit;
                known = true;
            }
        if (!known) return std::nullopt;
    }
    return keys;
}

struct OpenFile {
    explicit OpenFile(int f) : fd(f) {}
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd;
};

}  // namespace

void InputRecording::Append(uint8_t keys) {
    if (frames_ >= kMaxFrames) return;
    ++frames_;
    if (!runs_.empty() && runs_.back().keys == keys)
        ++runs_.back().frames;
    else
        runs_.push_back({1, keys});
}

// Walks the runs from the start, subtracting each run's length. With runs 250 "-" and 120 "U",
// frame 260 leaves 10 after the first run, which falls inside the second run, so the result is Up.
uint8_t InputRecording::KeysAt(int frame) const {
    if (frame < 0) return 0;
    for (const Run& run : runs_) {
        if (frame < run.frames) return run.keys;
        frame -= run.frames;
    }
    return 0;
}

void InputRecording::Write(std::ostream& out) const {
    out << "# zorbeline input 1\n";
    for (const Run& run : runs_) out << run.frames << ' ' << KeysText(run.keys) << '\n';
}

std::optional<InputRecording> InputRecording::Read(std::istream& in, std::string* error) {
    InputRecording recording;
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        // Drops a carriage return left by Windows line ends, before the blank-line and comment
        // checks.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        long frames = 0;
        std::string keysText, extra;
        std::optional<uint8_t> keys;
        if (fields >> frames >> keysText) keys = ParseKeys(keysText);
        // The line is refused if a third field is left over, if the count is zero or negative, or
        // if the key field does not parse.
        if (!keys || frames <= 0 || (fields >> extra)) return fail("expected \"<frames> <keys>\"");
        // Compared against the room still left, so the sum is never formed past the int range. For
        // example, with 99,999,990 frames already read, a run of 11 is refused.
        if (frames > kMaxFrames - recording.frames_)
            return fail("the recording is longer than " + std::to_string(kMaxFrames) + " frames");
        recording.runs_.push_back({static_cast<int>(frames), *keys});
        recording.frames_ += static_cast<int>(frames);
    }
    return recording;
}

std::optional<InputRecording> InputRecording::ReadFile(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = file.string() + ": " + what;
        return std::nullopt;
    };
    // Opened without waiting (a pipe would block), then checked on the open file itself.
    const OpenFile opened(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const int fd = opened.fd;
    if (fd < 0) return fail(std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return fail("is a folder, not a recording");
    if (!S_ISREG(info.st_mode)) return fail("is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes)
        return fail("larger than " + std::to_string(kMaxFileBytes >> 20) + " MB, too large for a recording");

    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) break;
        // The file may have grown since it was measured.
        if (text.size() + static_cast<size_t>(n) > kMaxFileBytes) return fail("too large for a recording");
        text.append(buffer, static_cast<size_t>(n));
    }
    std::istringstream in(text);
    std::string lineError;
    auto recording = Read(in, &lineError);
    if (!recording) return fail(lineError);
    return recording;
}

uint8_t HeldKeys(const Game& game) {
    uint8_t keys = 0;
    for (const KeyLetter& k : kKeyLetters)
        if (ActionHeld(game, k.action)) keys |= k.bit;
    return keys;
}

// Only the first key bound to each action is touched; a key bound second keeps its state. Letting
// a key go also sets its release marker, as a keyboard would, while pressing a key sets no marker.
void ApplyHeldKeys(Game& game, uint8_t keys) {
    for (const KeyLetter& k : kKeyLetters) {
        const int key = FirstKey(game, k.action);
        const bool want = (keys & k.bit) != 0;
        if (want && !game.KeyDown[key]) game.KeyDown[key] = true;
        if (!want && game.KeyDown[key]) {
            game.KeyReleased[key] = true;
            game.KeyDown[key] = false;
        }
    }
}

}  // namespace zb
