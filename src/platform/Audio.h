#pragma once
// Named sound effects and looping module tracks. Silent and harmless without a sound device.
#include <string_view>

namespace zb {

class Audio {
public:
    virtual ~Audio() = default;
    virtual void playEffect(std::string_view name) = 0;
    virtual void playMusic(std::string_view name) = 0;   // loads on first use, loops
    virtual void stopMusic(std::string_view name) = 0;
    virtual void unloadMusic(std::string_view name) = 0;
    // The player's volumes in percent (0..100), over the game's own level of each sound.
    virtual void setVolumes(int musicPercent, int effectsPercent) = 0;
    // Holds every sound where it is, or lets it go on.
    virtual void setPaused(bool paused) = 0;
};

}  // namespace zb
