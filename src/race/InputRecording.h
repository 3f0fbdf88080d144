#pragma once
// The player's held keys frame by frame, as a plain run-length text:
//
//   # zorbeline input 1
//   250 -
//   120 U
//   14 UL
//
// Each line is a count of frames and the keys held during them: U (Up), D (Down), L (Left),
// R (Right), S (Space), or "-" for none. Blank lines and lines starting with "#" are ignored.
// Frames are counted from the race set-up (frame 0 is the first race frame).
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace zb {

struct Game;

namespace held {
constexpr uint8_t Up = 1, Down = 2, Left = 4, Right = 8, Space = 16;
}

class InputRecording {
public:
    struct Run {
        int frames = 0;
        uint8_t keys = 0;
    };

    // Far beyond any race (about two weeks of frames), so that frame numbers always fit an int.
    static constexpr int kMaxFrames = 100'000'000;
    // A recording file larger than this is no recording (a long race takes well under 1 MB).
    static constexpr std::uintmax_t kMaxFileBytes = 16 << 20;

    // Appends one frame's keys, merging it into the last run when they are the same. Frames
    // past kMaxFrames are dropped.
    void Append(uint8_t keys);
    // The keys of a frame; nothing held past the end.
    uint8_t KeysAt(int frame) const;
    int FrameCount() const { return frames_; }
    const std::vector<Run>& Runs() const { return runs_; }

    void Write(std::ostream& out) const;
    // Reads the text above; on a malformed line, or runs adding up to more than kMaxFrames,
    // returns nothing and tells which line.
    static std::optional<InputRecording> Read(std::istream& in, std::string* error = nullptr);
    // Reads a recording file. A folder, a device (such as /dev/zero) or a file larger than
    // kMaxFileBytes is refused before anything is read.
    static std::optional<InputRecording> ReadFile(const std::filesystem::path& file, std::string* error = nullptr);

private:
    std::vector<Run> runs_;
    int frames_ = 0;  // the sum of the runs, at most kMaxFrames
};

// The race actions held, by key or pad, through the player's bindings (U is accelerate, S the
// handbrake, whichever inputs they are bound to).
uint8_t HeldKeys(const Game& game);
// Presses and releases the first key bound to each action as the keyboard would, so that the
// key table holds exactly these actions.
void ApplyHeldKeys(Game& game, uint8_t keys);

}  // namespace zb
