// Renders the race start and the finish through the game's own mixer, run block by block on
// the test's thread (support/ManualMixer.h), and checks the gain staging: nothing comes near
// full scale, and the start-light beeps stand out from the race music without shouting over it.
// The renders are left in bin/mix/ as 44.1 kHz stereo waves, for `sox FILE -n stat`.
#include <gtest/gtest.h>
#include <libmodplug/modplug.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

#include "platform/sdl/SdlAudio.h"
#include "race/HeadlessRace.h"
#include "race/InputRecording.h"
#include "shell/Game.h"
#include "support/ManualMixer.h"

namespace zb {
namespace {

using test::ManualMixer;

constexpr int kRate = 44100;
constexpr double kFramesPerSecond = 90;  // race frames
constexpr size_t kBlockFrames = 1024;    // what the game's device asks for at a time

double Db(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

// Everything the mixer produced since the recorder was made, as the game's post-mix hook sees
// it: interleaved stereo samples.
class MixRecorder {
public:
    MixRecorder(SdlAudio& audio, ManualMixer& mixer) : audio_(audio), mixer_(mixer) {
        audio_.setCapture([this](const int16_t* s, size_t n) {
            std::lock_guard lock(lock_);
            samples_.insert(samples_.end(), s, s + n);
        });
    }
    ~MixRecorder() { audio_.setCapture(nullptr); }

    // Mixes on until the render is `seconds` long: what the game does next starts there.
    void RunUntil(double seconds) {
        const auto target = static_cast<size_t>(std::lround(seconds * kRate));
        for (size_t frames = Frames(); frames < target; frames = Frames())
            mixer_.Mix(std::min(kBlockFrames, target - frames));
    }
    std::vector<int16_t> Samples() {
        std::lock_guard lock(lock_);
        return samples_;
    }

private:
    size_t Frames() {
        std::lock_guard lock(lock_);
        return samples_.size() / 2;
    }

    SdlAudio& audio_;
    ManualMixer& mixer_;
    std::mutex lock_;
    std::vector<int16_t> samples_;
};

double Peak(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak / 32768.0;
}

// Mean power over a stretch of the render, in seconds.
double Power(const std::vector<int16_t>& s, double from, double to) {
    const size_t a = static_cast<size_t>(from * kRate) * 2, b = std::min(s.size(), static_cast<size_t>(to * kRate) * 2);
    if (b <= a) return 0;
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += (s[i] / 32768.0) * (s[i] / 32768.0);
    return sum / static_cast<double>(b - a);
}

void SaveWave(const std::string& name, const std::vector<int16_t>& samples) {
    const std::filesystem::path dir = ZB_BIN_DIR "/mix";
    std::filesystem::create_directories(dir);
    std::ofstream o(dir / name, std::ios::binary);
    auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    o << "RIFF";
    u32(36 + bytes);
    o << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(16);
    o << "data";
    u32(bytes);
    o.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

constexpr double kFullScaleLimitDb = -1.0;

class RaceMix : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(audio_.deviceOpen()) << "tests run with SDL_AUDIODRIVER=dummy";
        ASSERT_TRUE(mixer_.Holding());
    }
    ManualMixer mixer_;  // before the audio: it takes over the device the audio opens
    SdlAudio audio_{ZB_BIN_DIR};
};

TEST_F(RaceMix, StartLightBeepsStandOutFromTheRaceMusicWithoutClipping) {
    struct Beep {
        int frame;
        const char* effect;
        double seconds;
    };
    // The race screen's signals: red and yellow, then green.
    const Beep beeps[] = {{50, "svet1", 0.3}, {150, "svet1", 0.3}, {250, "svet2", 0.55}};
    std::vector<int16_t> mix;
    {
        MixRecorder recorder(audio_, mixer_);
        audio_.playMusic("gamemusic");
        for (const Beep& beep : beeps) {
            recorder.RunUntil(beep.frame / kFramesPerSecond);
            audio_.playEffect(beep.effect);
        }
        recorder.RunUntil(250 / kFramesPerSecond + 1.0);
        audio_.stopMusic("gamemusic");
        mix = recorder.Samples();
    }
    SaveWave("race-start.wav", mix);

    EXPECT_LE(Db(Peak(mix)), kFullScaleLimitDb);
    // The music alone between the signals. Over each beep, the whole mix (beep and music) is at
    // most 6 dB above it; the beep alone (the power of the music taken away) at least -3 dB.
    const double music = (Power(mix, 0.15, 0.5) + Power(mix, 1.0, 1.6) + Power(mix, 2.1, 2.7)) / 3;
    ASSERT_GT(Db(std::sqrt(music)), -40.0) << "the race music plays";
    for (const Beep& beep : beeps) {
        const double at = beep.frame / kFramesPerSecond + 0.05;
        const double both = Power(mix, at, at + beep.seconds - 0.1);
        EXPECT_LE(10 * std::log10(both / music), 6.0) << beep.effect << " at frame " << beep.frame;
        const double aboveMusic = 10 * std::log10(std::max(both - music, 1e-12) / music);
        EXPECT_GE(aboveMusic, -3.0) << beep.effect << " at frame " << beep.frame << " drowns in the music";
    }
}

// The player crosses the line for the last time at full speed: the engine falls silent, and
// the results open over the race 150 frames later with their music and the fanfare.
TEST_F(RaceMix, FinishFanfareOverTheResultsMusicDoesNotClip) {
    constexpr double kLine = 0.5, kResults = kLine + 150 / kFramesPerSecond;
    std::vector<int16_t> mix;
    {
        MixRecorder recorder(audio_, mixer_);
        audio_.playMusic("gamemusic");
        for (int frame = 0; frame < kLine * kFramesPerSecond; ++frame) {
            audio_.setVoice(DrivingVoice::Engine, 1.0, 2.3);
            recorder.RunUntil((frame + 1) / kFramesPerSecond);
        }
        audio_.setVoice(DrivingVoice::Engine, 0.0, 1.0);
        recorder.RunUntil(kResults);
        // What the results screen does as it opens.
        audio_.stopMusic("gamemusic");
        audio_.playMusic("losemusic");
        audio_.playEffect("finish");
        recorder.RunUntil(kResults + 3.0);
        audio_.stopMusic("losemusic");
        mix = recorder.Samples();
    }
    SaveWave("race-finish.wav", mix);
    EXPECT_LE(Db(Peak(mix)), kFullScaleLimitDb);
    EXPECT_GT(Db(std::sqrt(Power(mix, kResults + 0.1, kResults + 2.0))), -30.0) << "the fanfare is heard";
}

// The lights count down over the race music with both engines idling (after half a second of
// the music alone, to measure it by), then the player drives off: the engine revs up, a computer
// car passes close by, the tyres screech through a bend, the car hits a rock and rolls over the
// grass.
TEST_F(RaceMix, DrivingOverTheRaceMusicStaysUnderTheLimit) {
    constexpr int kMusicAloneFrames = 45;
    std::vector<int16_t> mix;
    {
        MixRecorder recorder(audio_, mixer_);
        audio_.playMusic("gamemusic");
        auto idle = [&] {
            audio_.setVoice(DrivingVoice::Engine, 0.45, 0.55);
            audio_.setVoice(DrivingVoice::RivalEngine, 0.3, 0.55);
        };
        for (int frame = 0; frame <= 250; ++frame) {
            recorder.RunUntil(frame / kFramesPerSecond);
            if (frame >= kMusicAloneFrames) idle();
            if (frame == 50 || frame == 150) audio_.playEffect("svet1");
            if (frame == 250) audio_.playEffect("svet2");
        }
        const double green = 250 / kFramesPerSecond;
        for (int frame = 0; frame < 360; ++frame) {  // four seconds of driving
            const double t = frame / kFramesPerSecond, share = std::min(1.0, t / 2.5);
            recorder.RunUntil(green + t);
            audio_.setVoice(DrivingVoice::Engine, 0.45 + 0.55 * share, 0.55 + 1.75 * share);
            const double near = std::max(0.0, 1 - std::abs(t - 1.5) / 0.8);
            audio_.setVoice(DrivingVoice::RivalEngine, near * near, 2.1);
            audio_.setVoice(DrivingVoice::Screech, t > 2.0 && t < 2.8 ? 1.0 : 0.0, 1.1);
            audio_.setVoice(DrivingVoice::Grass, t > 3.0 ? 1.0 : 0.0, 1.2);
            if (frame == 270) audio_.playEffect("thud");
        }
        recorder.RunUntil(green + 4.4);
        audio_.stopMusic("gamemusic");
        mix = recorder.Samples();
    }
    SaveWave("race-driving.wav", mix);
    EXPECT_LE(Db(Peak(mix)), kFullScaleLimitDb);
    const double green = 250 / kFramesPerSecond;
    EXPECT_GT(Db(std::sqrt(Power(mix, green + 2.6, green + 2.9))), Db(std::sqrt(Power(mix, 0.15, 0.5))) + 2)
        << "the engine at speed is heard over the music";
}

// Number of times the left channel crosses zero upwards.
int UpwardCrossings(const std::vector<int16_t>& s, double from, double to) {
    int count = 0;
    for (size_t i = static_cast<size_t>(from * kRate) * 2 + 2; i < std::min(s.size(), static_cast<size_t>(to * kRate) * 2); i += 2)
        count += s[i - 2] < 0 && s[i] >= 0;
    return count;
}

TEST_F(RaceMix, TheEngineLoopPlaysFasterAsTheCarGoesFaster) {
    std::vector<int16_t> mix;
    {
        MixRecorder recorder(audio_, mixer_);
        for (int frame = 0; frame < 180; ++frame) {  // as a race sets it, every frame
            audio_.setVoice(DrivingVoice::Engine, 1.0, frame < 90 ? 0.6 : 1.8);
            recorder.RunUntil((frame + 1) / kFramesPerSecond);
        }
        // The race stops setting it (paused, or over): it fades out by itself.
        recorder.RunUntil(2.6);
        mix = recorder.Samples();
    }
    const int slow = UpwardCrossings(mix, 0.3, 0.9), fast = UpwardCrossings(mix, 1.3, 1.9);
    ASSERT_GT(slow, 10) << "the engine is heard";
    EXPECT_NEAR(static_cast<double>(fast) / slow, 3.0, 0.6);
    EXPECT_LT(Db(std::sqrt(Power(mix, 2.4, 2.6))), -60.0) << "a voice no longer set falls silent";
}

// The race's sound requests, passed on to the mixer and noted: how often each effect was
// asked for, and the loudest setting of each driving voice. Effects start once the race runs:
// the headless race passes through the intro, whose start-up sound is no part of a race start.
class NotingAudio : public Audio {
public:
    explicit NotingAudio(Audio& out) : out_(out) {}
    void playEffect(std::string_view name) override {
        if (!racing) return;
        ++effects[std::string(name)];
        out_.playEffect(name);
    }
    void playMusic(std::string_view name) override { out_.playMusic(name); }
    void stopMusic(std::string_view name) override { out_.stopMusic(name); }
    void unloadMusic(std::string_view name) override { out_.unloadMusic(name); }
    void setVolumes(int music, int effects) override { out_.setVolumes(music, effects); }
    void setPaused(bool paused) override { out_.setPaused(paused); }
    void setVoice(DrivingVoice voice, double level, double pitch) override {
        auto& loudest = loudestLevel[static_cast<size_t>(voice)];
        loudest = std::max(loudest, level);
        if (voice == DrivingVoice::Engine) highestEnginePitch = std::max(highestEnginePitch, pitch);
        out_.setVoice(voice, level, pitch);
    }

    bool racing = false;
    std::map<std::string, int, std::less<>> effects;
    std::array<double, kDrivingVoiceCount> loudestLevel{};
    double highestEnginePitch = 0;

private:
    Audio& out_;
};

// A race of the game on track 1 heard through the mixer, one race frame of sound after each
// race frame: the lights over the idling engines (left in race-real-start.wav, to a second after
// the green light), then ten more seconds of driving (race-real-driving.wav). The computer
// drives the player's car, but for a handbrake turn that slides and a dash straight on across
// the grass into the scenery beyond.
TEST_F(RaceMix, ARealRaceStartAndTenSecondsOfDrivingStayUnderTheLimit) {
    constexpr int kGreen = 250, kStartEnds = kGreen + 90, kDriving = 10 * 90;
    struct Override {
        int from, to;
        uint8_t keys;
    };
    const Override overrides[] = {{kGreen + 300, kGreen + 340, held::Up | held::Left | held::Space},
                                  {kGreen + 340, kGreen + 700, held::Up}};
    NotingAudio noted(audio_);
    std::vector<int16_t> mix;
    {
        MixRecorder recorder(audio_, mixer_);
        HeadlessRaceOptions options;
        options.dataRoot = ZB_BIN_DIR;
        options.track = 1;
        options.maxFrames = kStartEnds + kDriving;
        options.audio = &noted;
        options.beforeFrame = [&](Game& game, int frame) {
            noted.racing = true;
            for (const Override& o : overrides)
                if (frame >= o.from && frame < o.to) ApplyHeldKeys(game, o.keys);
        };
        options.afterFrame = [&](Game&, int frame) { recorder.RunUntil((frame + 1) / kFramesPerSecond); };
        const HeadlessRaceResult result = RunHeadlessRace(options);
        ASSERT_EQ(result.error, "");
        ASSERT_EQ(result.frames, kStartEnds + kDriving);
        mix = recorder.Samples();
    }
    const auto startEnds = static_cast<std::ptrdiff_t>(std::lround(kStartEnds / kFramesPerSecond * kRate) * 2);
    SaveWave("race-real-start.wav", {mix.begin(), mix.begin() + startEnds});
    SaveWave("race-real-driving.wav", {mix.begin() + startEnds, mix.end()});
    EXPECT_EQ(noted.effects["svet1"], 2);
    EXPECT_EQ(noted.effects["svet2"], 1);
    EXPECT_GE(noted.effects["thud"], 1) << "the car hits something";
    EXPECT_GT(noted.loudestLevel[static_cast<size_t>(DrivingVoice::Screech)], 0.5) << "the tyres screech";
    EXPECT_GT(noted.loudestLevel[static_cast<size_t>(DrivingVoice::Grass)], 0.5) << "the car rolls over grass";
    EXPECT_GT(noted.highestEnginePitch, 1.5) << "the engine revs up";
    EXPECT_LE(Db(Peak(mix)), kFullScaleLimitDb);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string GameFile(std::string_view name) {
    std::string relative(name);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return ZB_BIN_DIR "/" + relative;
}

// The loudest sample of a whole module, decoded as SDL2_mixer does on Debian.
double ModulePeak(const std::string& file) {
    ModPlug_Settings settings;
    ModPlug_GetSettings(&settings);
    settings.mChannels = 2;
    settings.mBits = 16;
    settings.mFrequency = kRate;
    settings.mLoopCount = 0;
    ModPlug_SetSettings(&settings);
    const std::string bytes = ReadFile(file);
    ModPlugFile* module = ModPlug_Load(bytes.data(), static_cast<int>(bytes.size()));
    if (!module) return 1.0;
    std::vector<int16_t> pcm(static_cast<size_t>(ModPlug_GetLength(module)) * kRate / 1000 * 2);
    const int got = ModPlug_Read(module, pcm.data(), static_cast<int>(pcm.size() * 2));
    ModPlug_Unload(module);
    pcm.resize(static_cast<size_t>(std::max(got, 0)) / 2);
    return Peak(pcm);
}

// A mono 16-bit wave's samples (the data chunk right after a 16-byte format chunk).
std::vector<int16_t> WaveSamples(const std::string& file) {
    const std::string bytes = ReadFile(file);
    if (bytes.size() < 44) return {};
    std::vector<int16_t> samples((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    return samples;
}

// Peak of the wave behind a game name, scaled by a volume in percent.
double ScaledPeak(std::string_view file, int volume) { return Peak(WaveSamples(GameFile(file))) * volume / 100.0; }

TEST(GainStaging, EveryDrivingVoiceAtFullLevelOverTheLoudestMusicStaysUnderTheLimit) {
    double sum = 0;
    for (const SoundFile& module : MusicModules())
        sum = std::max(sum, ModulePeak(GameFile(module.file)) * module.volume / 100.0);
    for (const DrivingVoiceFile& voice : DrivingVoiceFiles()) {
        ASSERT_FALSE(WaveSamples(GameFile(voice.file)).empty()) << voice.file;
        sum += ScaledPeak(voice.file, voice.volume);
    }
    EXPECT_LE(Db(sum), kFullScaleLimitDb);
}

TEST(GainStaging, AnyEffectOverTheLoudestMusicStaysUnderTheLimit) {
    double music = 0;
    for (const SoundFile& module : MusicModules())
        music = std::max(music, ModulePeak(GameFile(module.file)) * module.volume / 100.0);
    ASSERT_GT(music, 0.05);
    for (const SoundFile& effect : SoundEffects()) {
        const auto samples = WaveSamples(GameFile(effect.file));
        ASSERT_FALSE(samples.empty()) << effect.file;
        EXPECT_LE(Db(Peak(samples) * effect.volume / 100.0 + music), kFullScaleLimitDb) << effect.name;
    }
}

}  // namespace
}  // namespace zb
