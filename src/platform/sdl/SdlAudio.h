#pragma once
// Sound effects and looping module music with SDL2_mixer. Without an audio device, or with a
// file missing, it stays silent and says so once on stderr.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"
#include "platform/sdl/SdlDrivingVoices.h"

namespace zb {

struct SoundFile {
    std::string_view name;
    std::string_view file;  // under the data root, the game's own spelling
    int volume;             // percent
};

// A file of the tables below under the data root (the game spells its folders with '\\').
std::filesystem::path SoundPath(const std::filesystem::path& root, std::string_view gameName);

// Every effect and module the game asks for by name.
const std::vector<SoundFile>& SoundEffects();
const std::vector<SoundFile>& MusicModules();

class SdlAudio : public Audio {
public:
    explicit SdlAudio(std::filesystem::path dataRoot);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playEffect(std::string_view name) override;
    void playMusic(std::string_view name) override;
    void stopMusic(std::string_view name) override;
    void unloadMusic(std::string_view name) override;
    void setVolumes(int musicPercent, int effectsPercent) override;
    void setPaused(bool paused) override;
    void setVoice(DrivingVoice voice, double level, double pitch) override;

    bool deviceOpen() const { return open_; }
    // Sees every mixed block of samples (signed 16-bit, stereo), on the audio thread. Null: off.
    using Capture = std::function<void(const int16_t* samples, size_t count)>;
    void setCapture(Capture capture);

private:
    Mix_Chunk* effect(std::string_view name);
    Mix_Music* music(std::string_view name);
    void warnOnce(const std::string& what);
    void applyMusicVolume();
    static void PostMix(void* self, uint8_t* stream, int length);

    std::filesystem::path dataRoot_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> effects_;  // null: could not be loaded
    std::map<std::string, Mix_Music*, std::less<>> music_;
    std::string playing_;  // the module started last, until stopped
    int musicPercent_ = 100, effectsPercent_ = 100;
    std::set<std::string> warned_;
    std::mutex captureLock_;
    Capture capture_;
    std::unique_ptr<SdlDrivingVoices> voices_;
};

}  // namespace zb
