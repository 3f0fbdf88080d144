// Renders the race start and the finish through the game's own mixer (the dummy driver feeds
// the post-mix hook in real time) and checks the gain staging: nothing comes near full scale,
// and the start-light beeps stand out from the race music without shouting over it.
// The renders are left in bin/mix/ as 44.1 kHz stereo waves, for `sox FILE -n stat`.
#include <gtest/gtest.h>
#include <libmodplug/modplug.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdl/SdlAudio.h"

namespace zb {
namespace {

constexpr int kRate = 44100;
constexpr double kFramesPerSecond = 90;  // race frames

double Db(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

// Everything the mixer produced since the recorder was made: interleaved stereo samples.
class MixRecorder {
public:
    explicit MixRecorder(SdlAudio& audio) : audio_(audio) {
        audio_.setCapture([this](const int16_t* s, size_t n) {
            std::lock_guard lock(lock_);
            samples_.insert(samples_.end(), s, s + n);
        });
    }
    ~MixRecorder() { audio_.setCapture(nullptr); }

    double Seconds() {
        std::lock_guard lock(lock_);
        return static_cast<double>(samples_.size()) / 2 / kRate;
    }
    // Waits until the mix has run `seconds` (by its own samples, not the wall clock).
    void RunUntil(double seconds) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Seconds() < seconds && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::vector<int16_t> Samples() {
        std::lock_guard lock(lock_);
        return samples_;
    }

private:
    SdlAudio& audio_;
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
    void SetUp() override { ASSERT_TRUE(audio_.deviceOpen()) << "tests run with SDL_AUDIODRIVER=dummy"; }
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
        MixRecorder recorder(audio_);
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
    // The music alone between the signals, and each beep alone: the power of the music
    // taken away from the power of the stretch where both play.
    const double music = (Power(mix, 0.15, 0.5) + Power(mix, 1.0, 1.6) + Power(mix, 2.1, 2.7)) / 3;
    ASSERT_GT(Db(std::sqrt(music)), -40.0) << "the race music plays";
    for (const Beep& beep : beeps) {
        const double at = beep.frame / kFramesPerSecond + 0.05;
        const double alone = std::max(Power(mix, at, at + beep.seconds - 0.1) - music, 1e-12);
        const double aboveMusic = 10 * std::log10(alone / music);
        EXPECT_LE(aboveMusic, 6.0) << beep.effect << " at frame " << beep.frame;
        EXPECT_GE(aboveMusic, -3.0) << beep.effect << " at frame " << beep.frame << " drowns in the music";
    }
}

TEST_F(RaceMix, FinishFanfareOverTheResultsMusicDoesNotClip) {
    std::vector<int16_t> mix;
    {
        MixRecorder recorder(audio_);
        audio_.playMusic("gamemusic");
        recorder.RunUntil(0.5);
        // What the results screen does as it opens.
        audio_.stopMusic("gamemusic");
        audio_.playMusic("losemusic");
        audio_.playEffect("finish");
        recorder.RunUntil(3.5);
        audio_.stopMusic("losemusic");
        mix = recorder.Samples();
    }
    SaveWave("race-finish.wav", mix);
    EXPECT_LE(Db(Peak(mix)), kFullScaleLimitDb);
    EXPECT_GT(Db(std::sqrt(Power(mix, 0.6, 2.5))), -30.0) << "the fanfare is heard";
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
