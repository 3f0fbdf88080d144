#pragma once
// Named sound effects and looping module tracks. Silent and harmless without a sound device.
#include <string_view>

namespace zb {

// The continuous sounds of a race. Each is a loop that plays all the time at a level from 0
// (silent) to 1 and, for the engines, a pitch (1: the loop's own speed).
enum class DrivingVoice { Engine, RivalEngine, Screech, Grass };
constexpr int kDrivingVoiceCount = 4;

class Audio {
public:
    virtual ~Audio() = default;
    virtual void playEffect(std::string_view name) = 0;
    virtual void playMusic(std::string_view name) = 0;   // loads on first use, loops
    virtual void stopMusic(std::string_view name) = 0;
    virtual void unloadMusic(std::string_view name) = 0;
    // The player's volumes in percent (0..100), over the game's own level of each sound.
    virtual void setVolumes(int musicPercent, int effectsPercent) = 0;
    // Holds every sound where it is (the driving voices fade out instead), or lets it go on.
    virtual void setPaused(bool paused) = 0;
    // Set every race frame; levels glide to the new value within the next few milliseconds.
    virtual void setVoice(DrivingVoice, double /*level*/, double /*pitch*/) {}
};

}  // namespace zb
