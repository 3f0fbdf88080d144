#pragma once
// The continuous race sounds on SDL2_mixer: each voice owns a reserved channel that plays a
// silent loop, and a channel effect that writes the voice's own loop into it, read at the
// voice's pitch (linear interpolation) and scaled by its level. Level and pitch come from the
// game thread and glide across each mixed block, so changes never click. A voice the game
// stops setting (the race paused, left or torn down) fades out by itself.
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/Audio.h"

namespace zb {

struct DrivingVoiceFile {
    DrivingVoice voice;
    std::string_view file;  // under the data root, the game's own spelling
    int volume;             // percent at level 1
};

// Gain staging: the race music peaks near -9 dBFS; with every voice at full level on top of it
// the sum of the peaks stays under -1 dBFS.
const std::array<DrivingVoiceFile, kDrivingVoiceCount>& DrivingVoiceFiles();

class SdlDrivingVoices {
public:
    // Takes the first kDrivingVoiceCount channels of an open mixer for itself.
    explicit SdlDrivingVoices(const std::filesystem::path& dataRoot);
    ~SdlDrivingVoices();
    SdlDrivingVoices(const SdlDrivingVoices&) = delete;
    SdlDrivingVoices& operator=(const SdlDrivingVoices&) = delete;

    void set(DrivingVoice voice, double level, double pitch);
    // After the mixer paused every channel: the voices play on and so fade out by themselves
    // once the race no longer sets them, rather than stopping dead and starting again loud.
    void keepPlaying();
    // Files that could not be loaded, for the caller's message.
    const std::vector<std::filesystem::path>& missing() const { return missing_; }

private:
    struct Voice {
        int channel = 0;
        std::vector<int16_t> loop;  // mono
        float gain = 0;             // the volume at level 1
        std::atomic<float> level{0}, pitch{1};
        std::atomic<uint64_t> framesUnset{0};  // frames mixed since the last setting
        float playedLevel = 0, playedPitch = 1;
        double position = 0;
    };
    static void Render(int channel, void* stream, int length, void* voice);

    std::array<Voice, kDrivingVoiceCount> voices_;
    std::vector<uint8_t> silence_;
    Mix_Chunk* silentLoop_ = nullptr;
    std::vector<std::filesystem::path> missing_;
};

}  // namespace zb
