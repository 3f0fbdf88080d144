#include "race/InputRecording.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "platform/Keys.h"
#include "shell/Game.h"

namespace zb {
namespace {

struct KeyLetter {
    uint8_t bit;
    char letter;
    int vk;
};

constexpr KeyLetter kKeyLetters[] = {
    {held::Up, 'U', vk::Up},       {held::Down, 'D', vk::Down},   {held::Left, 'L', vk::Left},
    {held::Right, 'R', vk::Right}, {held::Space, 'S', vk::Space},
};

std::string KeysText(uint8_t keys) {
    std::string text;
    for (const KeyLetter& k : kKeyLetters)
        if (keys & k.bit) text += k.letter;
    return text.empty() ? "-" : text;
}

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

}  // namespace

void InputRecording::Append(uint8_t keys) {
    if (!runs_.empty() && runs_.back().keys == keys)
        ++runs_.back().frames;
    else
        runs_.push_back({1, keys});
}

uint8_t InputRecording::KeysAt(int frame) const {
    if (frame < 0) return 0;
    for (const Run& run : runs_) {
        if (frame < run.frames) return run.keys;
        frame -= run.frames;
    }
    return 0;
}

int InputRecording::FrameCount() const {
    int total = 0;
    for (const Run& run : runs_) total += run.frames;
    return total;
}

void InputRecording::Write(std::ostream& out) const {
    out << "# zorbeline input 1\n";
    for (const Run& run : runs_) out << run.frames << ' ' << KeysText(run.keys) << '\n';
}

std::optional<InputRecording> InputRecording::Read(std::istream& in, std::string* error) {
    InputRecording recording;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        long frames = 0;
        std::string keysText, extra;
        std::optional<uint8_t> keys;
        if (fields >> frames >> keysText) keys = ParseKeys(keysText);
        if (!keys || frames <= 0 || frames > 100'000'000 || (fields >> extra)) {
            if (error) *error = "line " + std::to_string(lineNumber) + ": expected \"<frames> <keys>\"";
            return std::nullopt;
        }
        recording.runs_.push_back({static_cast<int>(frames), *keys});
    }
    return recording;
}

uint8_t HeldKeys(const Game& game) {
    uint8_t keys = 0;
    for (const KeyLetter& k : kKeyLetters)
        if (game.KeyDown[k.vk]) keys |= k.bit;
    if (game.KeyDown[vk::Control]) keys |= held::Space;  // the other handbrake key
    return keys;
}

void ApplyHeldKeys(Game& game, uint8_t keys) {
    for (const KeyLetter& k : kKeyLetters) {
        const bool want = (keys & k.bit) != 0;
        if (want && !game.KeyDown[k.vk]) game.KeyDown[k.vk] = true;
        if (!want && game.KeyDown[k.vk]) {
            game.KeyReleased[k.vk] = true;
            game.KeyDown[k.vk] = false;
        }
    }
}

}  // namespace zb
