/*
 * Loads named effects and modules from the static tables on first request and plays them through
 * SDL_mixer. Each load result is cached, failures included. Playback needs the device the
 * constructor opens; without it nothing sounds. Volumes multiply a per-file percent by the
 * player's music or effects percent. A capture callback, swapped under a mutex, sees each mixed
 * block on the audio thread.
 */
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace zb {

namespace {

const SoundFile* Find(const std::vector<SoundFile>& table, std::string_view name) {
    const auto it = std::find_if(table.begin(), table.end(), [&](const SoundFile& s) { return s.name == name; });
    // The tables are static and never change, so the pointer stays valid for the whole run.
    return it == table.end() ? nullptr : &*it;
}

// MIX_MAX_VOLUME is 128, so 60 % gives 76 after integer division; out-of-range percents are
// clamped first.
int MixerVolume(int percent) { return MIX_MAX_VOLUME * std::clamp(percent, 0, 100) / 100; }

}  // namespace

std::filesystem::path SoundPath(const std::filesystem::path& root, std::string_view gameName) {
    std::string relative(gameName);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return root / relative;
}

// Gain staging. Every effect file peaks at -1.5 dBFS and the modules near -9 dBFS, with a
// loudness about -19 dBFS. An effect plays at 60 % or less, so one effect over the music stays
// under -1 dBFS. The start-light beeps alone are about 4 dB louder than the race music, so the
// beep with the music under it stays about 5 dB above the music alone; the fanfare a little
// more. The driving voices have their own table (SdlDrivingVoices.h).
const std::vector<SoundFile>& SoundEffects() {
    static const std::vector<SoundFile> table = {
        {"check", "Sounds\\Lighter 03.wav", 60},  {"check2", "Sounds\\Switch 04.wav", 60},
        {"begin", "Sounds\\Car Start 01.wav", 60}, {"finish", "Sounds\\finish.wav", 55},
        {"svet1", "Sounds\\svet1.wav", 24},       {"svet2", "Sounds\\svet2.wav", 24},
        {"thud", "Sounds\\thud.wav", 40},
    };
    return table;
}

const std::vector<SoundFile>& MusicModules() {
    static const std::vector<SoundFile> table = {
        {"menumusic", "Sounds\\1.xm", 100},
        {"gamemusic", "Sounds\\2.xm", 100},
        {"losemusic", "Sounds\\3.xm", 100},
    };
    return table;
}

SdlAudio::SdlAudio(std::filesystem::path dataRoot) : dataRoot_(std::move(dataRoot)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warnOnce(std::string("No sound: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MOD);
    // The device is 44.1 kHz, signed 16-bit stereo in the system's byte order, with 1024-sample
    // buffers. open_ turns true, and the voices are created, only once it succeeds.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        warnOnce(std::string("No sound: ") + Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(32);
    voices_ = std::make_unique<SdlDrivingVoices>(dataRoot_);
    for (const auto& path : voices_->missing()) warnOnce("Cannot load sound " + path.string() + ": " + Mix_GetError());
}

SdlAudio::~SdlAudio() {
    if (open_) {
        // The hook goes first because PostMix reaches into this object from the audio thread.
        // Everything is halted before its chunks and modules are freed.
        Mix_SetPostMix(nullptr, nullptr);
        voices_.reset();
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [name, m] : music_)
            if (m) Mix_FreeMusic(m);
        for (auto& [name, c] : effects_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::warnOnce(const std::string& what) {
    if (warned_.insert(what).second) std::cerr << what << "\n";
}

Mix_Chunk* SdlAudio::effect(std::string_view name) {
    if (auto it = effects_.find(name); it != effects_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (const SoundFile* s = Find(SoundEffects(), name)) {
        const auto path = SoundPath(dataRoot_, s->file);
        chunk = Mix_LoadWAV(path.c_str());
        if (chunk) Mix_VolumeChunk(chunk, MixerVolume(s->volume));
        else warnOnce("Cannot load sound " + path.string() + ": " + Mix_GetError());
    } else {
        warnOnce("Unknown sound \"" + std::string(name) + "\"");
    }
    // A failed or unknown name is cached as null, so it is neither loaded nor reported again.
    effects_.emplace(std::string(name), chunk);
    return chunk;
}

Mix_Music* SdlAudio::music(std::string_view name) {
    if (auto it = music_.find(name); it != music_.end()) return it->second;
    Mix_Music* module = nullptr;
    if (const SoundFile* s = Find(MusicModules(), name)) {
        const auto path = SoundPath(dataRoot_, s->file);
        module = Mix_LoadMUS(path.c_str());
        if (!module) warnOnce("Cannot load music " + path.string() + ": " + Mix_GetError());
    } else {
        warnOnce("Unknown music \"" + std::string(name) + "\"");
    }
    music_.emplace(std::string(name), module);
    return module;
}

void SdlAudio::playEffect(std::string_view name) {
    if (!open_) return;
    // Channel -1 takes the first free one of the 32 channels, and 0 plays the effect once.
    if (Mix_Chunk* chunk = effect(name)) Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudio::playMusic(std::string_view name) {
    if (!open_) return;
    Mix_Music* module = music(name);
    if (!module) return;
    // -1 loops the module forever. playing_ changes only when playback starts, and the volume is
    // reapplied with that module's percent.
    if (Mix_PlayMusic(module, -1) == 0) playing_ = name;
    applyMusicVolume();
}

void SdlAudio::applyMusicVolume() {
    // Example: a module at 100 % with music at 50 gives MixerVolume(50) = 64. With nothing
    // playing, the module's percent counts as 100.
    const SoundFile* s = playing_.empty() ? nullptr : Find(MusicModules(), playing_);
    Mix_VolumeMusic(MixerVolume((s ? s->volume : 100) * musicPercent_ / 100));
}

void SdlAudio::setVolumes(int musicPercent, int effectsPercent) {
    musicPercent_ = std::clamp(musicPercent, 0, 100);
    effectsPercent_ = std::clamp(effectsPercent, 0, 100);
    if (!open_) return;
    applyMusicVolume();
    // Channel volumes scale every effect's own level, playing or to come.
    Mix_Volume(-1, MixerVolume(effectsPercent_));
}

void SdlAudio::setPaused(bool paused) {
    if (!open_) return;
    if (paused) {
        Mix_PauseMusic();
        Mix_Pause(-1);
        if (voices_) voices_->keepPlaying();
    } else {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
}

void SdlAudio::stopMusic(std::string_view name) {
    if (!open_ || playing_ != name) return;
    Mix_HaltMusic();
    playing_.clear();
}

void SdlAudio::unloadMusic(std::string_view name) {
    // Stopping first keeps the module from being freed while the mixer plays it. Erasing the
    // entry, null or not, makes the next request load the file again.
    stopMusic(name);
    const auto it = music_.find(name);
    if (it == music_.end()) return;
    if (it->second) Mix_FreeMusic(it->second);
    music_.erase(it);
}

void SdlAudio::setVoice(DrivingVoice voice, double level, double pitch) {
    if (voices_) voices_->set(voice, level, pitch);
}

void SdlAudio::setCapture(Capture capture) {
    {
        std::lock_guard lock(captureLock_);
        capture_ = std::move(capture);
    }
    if (open_) Mix_SetPostMix(&SdlAudio::PostMix, this);
}

// length counts bytes, so 4096 bytes become 2048 interleaved samples, 1024 per channel. The lock
// is held through the callback, so setCapture waits for a running capture to return.
void SdlAudio::PostMix(void* self, uint8_t* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(self);
    std::lock_guard lock(audio->captureLock_);
    if (audio->capture_)
        audio->capture_(reinterpret_cast<const int16_t*>(stream), static_cast<size_t>(length) / sizeof(int16_t));
}

}  // namespace zb
