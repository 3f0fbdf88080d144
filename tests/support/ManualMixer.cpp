#include "support/ManualMixer.h"

#include <SDL.h>
#include <dlfcn.h>

#include <stdexcept>

namespace zb::test {
namespace {

// The callback and data SDL2_mixer asked the device to call, while a ManualMixer holds them.
struct Held {
    bool armed = false;
    SDL_AudioCallback callback = nullptr;
    void* userdata = nullptr;
    int channels = 2;
};
Held held;

void WriteSilence(void*, Uint8* stream, int length) { SDL_memset(stream, 0, static_cast<size_t>(length)); }

}  // namespace

ManualMixer::ManualMixer() {
    if (held.armed) throw std::logic_error("one ManualMixer at a time");
    held = Held{.armed = true};
}

ManualMixer::~ManualMixer() { held = Held{}; }

bool ManualMixer::Holding() const { return held.callback != nullptr; }

std::vector<int16_t> ManualMixer::Mix(size_t frames) {
    std::vector<int16_t> block(frames * static_cast<size_t>(held.channels));
    if (held.callback)
        held.callback(held.userdata, reinterpret_cast<Uint8*>(block.data()), static_cast<int>(block.size() * sizeof(int16_t)));
    return block;
}

}  // namespace zb::test

// SDL2_mixer opens its device through this name; the test program's own definition comes
// first, takes the mixer's callback while a ManualMixer is armed, and opens the real device
// with a silent one in its place.
extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                                 SDL_AudioSpec* obtained, int allowedChanges) {
    using Open = SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
    static const auto open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "SDL_OpenAudioDevice"));
    using zb::test::held;
    if (!held.armed || iscapture || !desired || held.callback) return open(device, iscapture, desired, obtained, allowedChanges);
    SDL_AudioSpec silent = *desired;
    silent.callback = zb::test::WriteSilence;
    silent.userdata = nullptr;
    // The mixer is given exactly what it asked for, so the blocks it mixes are in its format.
    const SDL_AudioDeviceID id = open(device, iscapture, &silent, obtained, 0);
    if (id == 0) return 0;
    held.callback = desired->callback;
    held.userdata = desired->userdata;
    held.channels = desired->channels;
    if (obtained) {
        obtained->callback = desired->callback;
        obtained->userdata = desired->userdata;
    }
    return id;
}
