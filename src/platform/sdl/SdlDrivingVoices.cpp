/*
 * Each voice plays by taking over a reserved mixer channel: the channel loops silence, and a
 * registered effect, Render, overwrites every mixed block with the voice's mono wave. set runs on
 * the game thread and stores level and pitch in atomics. Render runs on the mixer thread, reads
 * those values once per block and glides from what it last played. Frames counted since the last
 * set silence a voice that is left unset.
 */
#include "platform/sdl/SdlDrivingVoices.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/SdlAudio.h"

namespace zb {
namespace {

constexpr int kSilentLoopBytes = 4096;
// A race sets its voices every frame; a voice not set for this long (a fifth of a second of
// mixed sound, so the hold is the same however fast the mix runs) falls silent.
constexpr uint64_t kHoldFrames = 44100 / 5;

// The first channel of a wave as the mixer converted it (signed 16-bit, the device's channels).
std::vector<int16_t> MonoSamples(const Mix_Chunk& chunk, int channels) {
    const auto* samples = reinterpret_cast<const int16_t*>(chunk.abuf);
    // Bytes divided by sample size, then by channels: a stereo wave of 176400 bytes gives 176400 /
    // 2 / 2 = 44100 frames, with one mono sample kept for each.
    const size_t frames = chunk.alen / sizeof(int16_t) / static_cast<size_t>(channels);
    std::vector<int16_t> mono(frames);
    for (size_t i = 0; i < frames; ++i) mono[i] = samples[i * static_cast<size_t>(channels)];
    return mono;
}

}  // namespace

const std::array<DrivingVoiceFile, kDrivingVoiceCount>& DrivingVoiceFiles() {
    static const std::array<DrivingVoiceFile, kDrivingVoiceCount> table{{
        {DrivingVoice::Engine, "Sounds\\engine.wav", 30},
        {DrivingVoice::RivalEngine, "Sounds\\engine.wav", 12},
        {DrivingVoice::Screech, "Sounds\\screech.wav", 14},
        {DrivingVoice::Grass, "Sounds\\grass.wav", 8},
    }};
    return table;
}

SdlDrivingVoices::SdlDrivingVoices(const std::filesystem::path& dataRoot) : silence_(kSilentLoopBytes, 0) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Render reads and writes signed 16-bit samples. With no open mixer, or any other format, no
    // voice is set up, every loop stays empty and nothing is reported missing.
    if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS) return;
    silentLoop_ = Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
    if (!silentLoop_) return;
    // The voice channel numbers are the enum values, so reserving the first kDrivingVoiceCount
    // channels keeps the mixer from picking them for other sounds.
    Mix_ReserveChannels(kDrivingVoiceCount);
    for (const DrivingVoiceFile& f : DrivingVoiceFiles()) {
        Voice& voice = voices_[static_cast<size_t>(f.voice)];
        voice.channel = static_cast<int>(f.voice);
        voice.gain = static_cast<float>(f.volume) / 100.0f;
        const auto path = SoundPath(dataRoot, f.file);
        if (Mix_Chunk* wave = Mix_LoadWAV(path.c_str())) {
            voice.loop = MonoSamples(*wave, channels);
            Mix_FreeChunk(wave);
        } else {
            missing_.push_back(path);
        }
        // A voice whose file failed to load or held no samples gets no effect and no playing
        // channel, and keepPlaying leaves it alone.
        if (voice.loop.empty()) continue;
        Mix_RegisterEffect(voice.channel, &SdlDrivingVoices::Render, nullptr, &voice);
        Mix_PlayChannel(voice.channel, silentLoop_, -1);
    }
}

SdlDrivingVoices::~SdlDrivingVoices() {
    for (const Voice& voice : voices_) {
        Mix_HaltChannel(voice.channel);
        Mix_UnregisterAllEffects(voice.channel);
    }
    if (silentLoop_) Mix_FreeChunk(silentLoop_);
}

void SdlDrivingVoices::keepPlaying() {
    for (const Voice& voice : voices_)
        if (!voice.loop.empty()) Mix_Resume(voice.channel);
}

void SdlDrivingVoices::set(DrivingVoice voice, double level, double pitch) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.level.store(static_cast<float>(std::clamp(level, 0.0, 1.0)), std::memory_order_relaxed);
    v.pitch.store(static_cast<float>(std::clamp(pitch, 0.1, 4.0)), std::memory_order_relaxed);
    v.framesUnset.store(0, std::memory_order_relaxed);
}

void SdlDrivingVoices::Render(int, void* stream, int length, void* self) {
    Voice& v = *static_cast<Voice*>(self);
    int channels = 2;
    Mix_QuerySpec(nullptr, nullptr, &channels);
    auto* out = static_cast<int16_t*>(stream);
    const size_t frames = static_cast<size_t>(length) / sizeof(int16_t) / static_cast<size_t>(channels);
    // fetch_add returns the count from before this block. With kHoldFrames = 8820, a voice last
    // set 8000 frames ago is still heard in this block, while one set 9000 frames ago fades to
    // level 0 across it.
    const bool held = v.framesUnset.fetch_add(frames, std::memory_order_relaxed) <= kHoldFrames;
    const float level = held ? v.level.load(std::memory_order_relaxed) : 0.0f;
    const float pitch = v.pitch.load(std::memory_order_relaxed);
    const double size = static_cast<double>(v.loop.size());
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i + 1) / static_cast<float>(frames);
        const float gain = (v.playedLevel + (level - v.playedLevel) * t) * v.gain;
        const double step = v.playedPitch + (pitch - v.playedPitch) * t;
        const size_t at = static_cast<size_t>(v.position);
        const double between = v.position - static_cast<double>(at);
        // The sample after the last wraps to the first, so the loop joins itself. At position
        // 10.25 the output is three quarters of sample 10 plus a quarter of sample 11.
        const double a = v.loop[at], b = v.loop[(at + 1) % v.loop.size()];
        const auto sample = static_cast<int16_t>(std::lround((a + (b - a) * between) * gain));
        for (int c = 0; c < channels; ++c) out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = sample;
        // Pitch is the step in loop samples per output frame, so 2 plays the loop twice as fast;
        // fmod keeps the position inside the loop.
        v.position = std::fmod(v.position + step, size);
    }
    v.playedLevel = level;
    v.playedPitch = pitch;
}

}  // namespace zb
