// Checks the built sound effects and music modules: the formats the game reads, levels that
// neither clip nor vanish, clean starts and ends, and music that runs long enough to loop.
#include <gtest/gtest.h>
#include <libmodplug/modplug.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/SdlAudio.h"
#include "support/ManualMixer.h"

namespace zb {
namespace {

// Reads the whole file as raw bytes; a missing file yields an empty string, which ParseWave then
// rejects.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Converts a linear level, where 1.0 is full scale, to decibels, e.g. 0.85 gives about -1.4 dB;
// the 1e-9 floor turns silence into -180 dB instead of taking the log of zero.
double Db(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

struct Wave {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Reads a canonical PCM wave; channels stays 0 when the file is not one.
Wave ParseWave(const std::string& bytes) {
    Wave w;
    // The offsets below follow the canonical 44-byte header, read little-endian: format tag at 20
    // (1 means PCM), channels at 22, rate at 24, bits at 34, the "data" tag at 36 and its byte
    // length at 40.
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0) return w;
    auto u16 = [&](size_t at) { return static_cast<int>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8); };
    auto u32 = [&](size_t at) { return static_cast<size_t>(u16(at)) | static_cast<size_t>(u16(at + 2)) << 16; };
    if (u16(20) != 1 || bytes.compare(36, 4, "data") != 0) return w;
    w.channels = u16(22);
    w.rate = static_cast<int>(u32(24));
    w.bits = u16(34);
    // The declared data length is clamped to the bytes actually present, so a truncated file
    // yields fewer samples and the memcpy stays inside the string.
    const size_t count = std::min(u32(40), bytes.size() - 44) / 2;
    w.samples.resize(count);
    std::memcpy(w.samples.data(), bytes.data() + 44, count * 2);
    return w;
}

// Largest absolute sample in [from, to), with to clamped to the vector size; -32768 gives 1.0.
double Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak / 32768.0;
}

// Callers must pass a non-empty range inside the vector, because the sum is divided by its length.
double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from)) / 32768.0;
}

// Upward zero crossings a second: the pitch of a plain tone.
double Pitch(const Wave& w) {
    int crossings = 0;
    for (size_t i = 1; i < w.samples.size(); ++i)
        if (w.samples[i - 1] < 0 && w.samples[i] >= 0) ++crossings;
    // Crossings divided by the duration in seconds, e.g. 880 crossings over 44100 samples at 44100
    // Hz gives 880.
    return crossings * static_cast<double>(w.rate) / static_cast<double>(w.samples.size());
}

Wave LoadEffect(const std::string& file) { return ParseWave(ReadFile(ZB_BIN_DIR "/Sounds/" + file)); }

struct EffectCase {
    const char* file;
    double minSeconds, maxSeconds;
};

// Lets gtest print only the file name when a parameter appears in a failure message.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.file; }

class SoundEffectFile : public testing::TestWithParam<EffectCase> {};

TEST_P(SoundEffectFile, IsA44kHz16BitWaveThatPeaksJustUnderFullScaleAndStartsAndEndsQuietly) {
    const EffectCase& c = GetParam();
    const Wave w = LoadEffect(c.file);
    ASSERT_GT(w.channels, 0) << c.file << " is not a PCM wave";
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    // Samples are interleaved, so frames are samples divided by channels, e.g. 88200 stereo
    // samples at 44100 Hz is 1.0 s.
    const double seconds = static_cast<double>(w.samples.size()) / w.channels / w.rate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    const double peak = Db(Peak(w.samples));
    EXPECT_LE(peak, -1.0);
    EXPECT_GE(peak, -3.0) << "too quiet";
    // No click: the first and last few milliseconds fade from and to silence.
    const size_t edge = static_cast<size_t>(w.rate / 1000) * w.channels;
    // The first two samples and the last two must be under 1% of full scale; the last millisecond
    // may be louder but must stay under 20%.
    EXPECT_LT(Peak(w.samples, 0, 2), 0.01);
    EXPECT_LT(Peak(w.samples, w.samples.size() - 2), 0.01);
    // The rate is divided by 1000 in integers, so edge is 44 frames times the channel count.
    EXPECT_LT(Peak(w.samples, w.samples.size() - edge), 0.2);
}

INSTANTIATE_TEST_SUITE_P(, SoundEffectFile,
                         testing::Values(EffectCase{"Lighter 03.wav", 0.03, 0.2}, EffectCase{"Switch 04.wav", 0.03, 0.2},
                                         EffectCase{"Car Start 01.wav", 1.0, 3.5}, EffectCase{"finish.wav", 1.5, 4.0},
                                         EffectCase{"svet1.wav", 0.15, 0.8}, EffectCase{"svet2.wav", 0.3, 1.2},
                                         EffectCase{"thud.wav", 0.15, 0.6}),
                         [](const auto& info) {
                             // Builds the test name by dropping everything but letters and digits
                             // and then the trailing "wav", e.g. "Car Start 01.wav" becomes
                             // "CarStart01".
                             std::string name = info.param.file;
                             name.erase(std::remove_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }),
                                        name.end());
                             return name.substr(0, name.size() - 3);
                         });

class DrivingLoopFile : public testing::TestWithParam<const char*> {};

// The race plays these over and over: the step from the last sample back to the first is no
// bigger than a step inside the loop, so the repeat makes no click.
TEST_P(DrivingLoopFile, IsA44kHz16BitWaveThatRepeatsWithoutASeam) {
    const Wave w = LoadEffect(GetParam());
    ASSERT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 44100);
    // Longer than 0.1 s at 44100 Hz, so the loop has enough inner steps to compare against.
    ASSERT_GT(w.samples.size(), 4410u);
    const double peak = Db(Peak(w.samples));
    EXPECT_LE(peak, -1.0);
    EXPECT_GE(peak, -3.0) << "too quiet";
    int steepest = 0;
    // The int16 operands are promoted to int before subtracting, so a step from -32768 to 32767
    // does not overflow.
    for (size_t i = 1; i < w.samples.size(); ++i) steepest = std::max(steepest, std::abs(w.samples[i] - w.samples[i - 1]));
    EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), steepest);
}

// Names each case by the text before the first dot, e.g. "engine".
INSTANTIATE_TEST_SUITE_P(, DrivingLoopFile, testing::Values("engine.wav", "screech.wav", "grass.wav"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find('.')); });

TEST(StartLightBeeps, GreenIsHigherAndLongerThanRedAndYellow) {
    const Wave ready = LoadEffect("svet1.wav"), go = LoadEffect("svet2.wav");
    ASSERT_FALSE(ready.samples.empty());
    ASSERT_FALSE(go.samples.empty());
    EXPECT_GT(Pitch(go), Pitch(ready) * 1.5);
    EXPECT_GT(go.samples.size(), ready.samples.size());
}

// ---- music ----

class ModuleFile : public testing::TestWithParam<const char*> {};

TEST_P(ModuleFile, LoadsWithFourChannelsOrMoreAndPlaysHalfAMinuteBeforeItLoops) {
    const std::string bytes = ReadFile(std::string(ZB_BIN_DIR "/Sounds/") + GetParam());
    ModPlugFile* module = ModPlug_Load(bytes.data(), static_cast<int>(bytes.size()));
    ASSERT_NE(module, nullptr);
    EXPECT_GE(ModPlug_NumChannels(module), 4);
    EXPECT_GE(ModPlug_GetLength(module), 30000) << "milliseconds before the song starts again";
    ModPlug_Unload(module);
}

TEST_P(ModuleFile, IsNeverSilentAndNeverClipsOverTheWholeSong) {
    // The settings are applied before ModPlug_Load so the module renders as 16-bit stereo at 44.1
    // kHz; a loop count of 0 makes it play once, and the read below ends with the song.
    ModPlug_Settings settings;
    ModPlug_GetSettings(&settings);
    settings.mChannels = 2;
    settings.mBits = 16;
    settings.mFrequency = 44100;
    settings.mLoopCount = 0;
    ModPlug_SetSettings(&settings);
    const std::string bytes = ReadFile(std::string(ZB_BIN_DIR "/Sounds/") + GetParam());
    ModPlugFile* module = ModPlug_Load(bytes.data(), static_cast<int>(bytes.size()));
    ASSERT_NE(module, nullptr);
    // The length is in milliseconds; multiplying by 441 before dividing by 10 keeps the 0.1
    // precision, e.g. 30000 ms gives 1,323,000 frames, which is 2,646,000 stereo samples.
    const size_t songSamples = static_cast<size_t>(ModPlug_GetLength(module)) * 441 / 10 * 2;
    // An extra second of room, so the read ends because the song ends and not because the buffer
    // is full.
    std::vector<int16_t> pcm(songSamples + 44100 * 2);
    // ModPlug_Read counts bytes, not samples, so the size is doubled here and the result is halved
    // below.
    const int got = ModPlug_Read(module, pcm.data(), static_cast<int>(pcm.size() * 2));
    ModPlug_Unload(module);
    pcm.resize(static_cast<size_t>(got) / 2);
    ASSERT_GT(pcm.size(), 44100u * 2 * 30);

    EXPECT_LT(Peak(pcm), 0.999) << "clipped";
    const size_t second = 44100 * 2;
    // Checks whole one-second windows (88200 stereo samples) within the song's length only; a
    // final partial second and the spare room are not checked.
    for (size_t from = 0; from + second <= std::min(pcm.size(), songSamples); from += second)
        EXPECT_GT(Db(Rms(pcm, from, from + second)), -45.0) << "near silence at " << from / second << " s";
}

INSTANTIATE_TEST_SUITE_P(, ModuleFile, testing::Values("1.xm", "2.xm", "3.xm"), [](const auto& info) {
    return "Module" + std::string(info.param).substr(0, 1);
});

TEST(GameMusic, EveryModulePlaysAudiblyThroughTheGamesAudio) {
    test::ManualMixer mixer;
    SdlAudio audio(ZB_BIN_DIR);
    ASSERT_TRUE(audio.deviceOpen()) << "tests run with SDL_AUDIODRIVER=dummy";
    ASSERT_TRUE(mixer.Holding());
    for (const char* name : {"menumusic", "gamemusic", "losemusic"}) {
        int peak = 0, clipped = 0;
        // The capture callback sees every mixed sample, and samples at either int16 limit count as
        // clipped.
        audio.setCapture([&](const int16_t* s, size_t n) {
            for (size_t i = 0; i < n; ++i) {
                peak = std::max(peak, std::abs(static_cast<int>(s[i])));
                if (s[i] == 32767 || s[i] == -32768) ++clipped;
            }
        });
        audio.playMusic(name);
        // The loop stops early once a peak of 2000 (about -24 dBFS) is reached.
        for (int block = 0; block < 64 && peak < 2000; ++block) mixer.Mix(1024);  // up to 1.5 s
        audio.stopMusic(name);
        // Detaches the callback before peak and clipped, which it refers to, go out of scope at
        // the end of this iteration.
        audio.setCapture(nullptr);
        EXPECT_GE(peak, 2000) << name;
        EXPECT_EQ(clipped, 0) << name;
    }
}

}  // namespace
}  // namespace zb
