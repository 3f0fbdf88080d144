#pragma once
// Runs the game's mixer on the test's own thread, block by block, as fast as it can.
//
// SDL2_mixer mixes in the callback it hands to SDL_OpenAudioDevice, and SDL calls that from an
// audio thread of its own in real time (the dummy driver too). A test that plays a sound, waits
// for that thread and then measures where the sound landed measures the machine's load as much
// as the mix: on a busy machine the test wakes late and starts its sounds late. While a
// ManualMixer exists, the next audio device opened gets a callback that only writes silence,
// and the mixer's own callback is kept here for Mix() to call: everything the game does between
// two calls lands exactly between the two blocks, however busy the machine is.
//
//   ManualMixer mixer;          // first
//   SdlAudio audio(dataRoot);   // the mixer opens its device here
//   audio.playEffect("svet1");
//   mixer.Mix(490);             // a race frame of sound; the post-mix hook sees it
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zb::test {

class ManualMixer {
public:
    ManualMixer();
    ~ManualMixer();
    ManualMixer(const ManualMixer&) = delete;
    ManualMixer& operator=(const ManualMixer&) = delete;

    // Whether a device has been opened since this mixer was made.
    bool Holding() const;
    // Mixes the next `frames` frames (stereo, signed 16-bit, interleaved) and returns them.
    std::vector<int16_t> Mix(size_t frames);
};

}  // namespace zb::test
