#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <fstream>

#include "support/ManualMixer.h"
#include "support/TempDir.h"

namespace zb {
namespace {

// A mono 16-bit PCM wave of a 440 Hz tone.
void WriteTone(const std::filesystem::path& file, double seconds) {
    constexpr int kRate = 22050;
    const auto samples = static_cast<uint32_t>(kRate * seconds);
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::filesystem::create_directories(file.parent_path());
    std::ofstream o(file, std::ios::binary);
    o << "RIFF";
    u32(o, 36 + samples * 2);
    o << "WAVEfmt ";
    u32(o, 16);
    u16(o, 1);  // PCM
    u16(o, 1);  // mono
    u32(o, kRate);
    u32(o, kRate * 2);
    u16(o, 2);
    u16(o, 16);
    o << "data";
    u32(o, samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        u16(o, static_cast<uint16_t>(static_cast<int16_t>(12000 * std::sin(i * 2 * M_PI * 440 / kRate))));
}

// The loudest sample of the next `seconds` the mixer produces after `play`, or 0.
int LoudestWithin(SdlAudio& audio, test::ManualMixer& mixer, const std::function<void()>& play, double seconds = 1.0) {
    int peak = 0;
    audio.setCapture([&peak](const int16_t* s, size_t n) {
        for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    });
    play();
    mixer.Mix(static_cast<size_t>(seconds * 44100));
    audio.setCapture(nullptr);
    return peak;
}

TEST(SdlAudio, PlaysANamedEffectAudibly) {
    test::TempDir root;
    WriteTone(root.path() / "Sounds" / "Lighter 03.wav", 0.5);
    test::ManualMixer mixer;
    SdlAudio audio(root.path());
    ASSERT_TRUE(audio.deviceOpen()) << "tests run with SDL_AUDIODRIVER=dummy";
    EXPECT_GT(LoudestWithin(audio, mixer, [&] { audio.playEffect("check"); }), 1000);
}

TEST(SdlAudio, ThePlayersVolumesScaleEffectsAndMusic) {
    test::TempDir root;
    WriteTone(root.path() / "Sounds" / "Lighter 03.wav", 0.2);
    std::filesystem::copy(std::filesystem::path(ZB_BIN_DIR) / "Sounds", root.path() / "Sounds",
                          std::filesystem::copy_options::skip_existing | std::filesystem::copy_options::recursive);
    test::ManualMixer mixer;
    SdlAudio audio(root.path());
    ASSERT_TRUE(audio.deviceOpen());
    // Each tone alone: the one before has ended.
    auto tone = [&] {
        return LoudestWithin(audio, mixer, [&] { audio.playEffect("check"); });
    };
    const int full = tone();
    audio.setVolumes(100, 50);
    EXPECT_NEAR(tone(), full / 2, full / 20);
    audio.setVolumes(100, 0);
    EXPECT_EQ(tone(), 0);

    // The music barely stirs the samples at 0 %, and is heard as soon as it is turned up.
    audio.setVolumes(0, 0);
    EXPECT_LT(LoudestWithin(audio, mixer, [&] { audio.playMusic("menumusic"); }), 100);
    EXPECT_GT(LoudestWithin(audio, mixer, [&] { audio.setVolumes(100, 0); }), 1000);
}

TEST(SdlAudio, PausedSoundsStayQuietUntilResumed) {
    test::TempDir root;
    WriteTone(root.path() / "Sounds" / "Lighter 03.wav", 3.0);
    test::ManualMixer mixer;
    SdlAudio audio(root.path());
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_GT(LoudestWithin(audio, mixer, [&] { audio.playEffect("check"); }), 1000);
    audio.setPaused(true);
    EXPECT_EQ(LoudestWithin(audio, mixer, [] {}), 0);
    EXPECT_GT(LoudestWithin(audio, mixer, [&] { audio.setPaused(false); }), 1000);
}

// The driving voices are effects to the player: the effects volume scales them, and when the
// race stops setting them (a pause, also the one a lost focus opens) they fade out.
TEST(SdlAudio, DrivingVoicesFollowTheEffectsVolumeAndFadeOutWhenNoLongerSet) {
    test::TempDir root;
    std::filesystem::copy(std::filesystem::path(ZB_BIN_DIR) / "Sounds", root.path() / "Sounds",
                          std::filesystem::copy_options::recursive);
    test::ManualMixer mixer;
    SdlAudio audio(root.path());
    ASSERT_TRUE(audio.deviceOpen());
    // The loudest sample of the engine at full level, after 0.4 s of race frames setting it.
    auto engine = [&] {
        for (int frame = 0; frame < 36; ++frame) {
            audio.setVoice(DrivingVoice::Engine, 1.0, 1.0);
            mixer.Mix(490);
        }
        return LoudestWithin(audio, mixer, [&] { audio.setVoice(DrivingVoice::Engine, 1.0, 1.0); }, 0.1);
    };
    const int full = engine();
    ASSERT_GT(full, 1000);
    audio.setVolumes(100, 50);
    EXPECT_NEAR(engine(), full / 2, full / 10);
    audio.setVolumes(100, 100);
    EXPECT_NEAR(engine(), full, full / 10);

    // The race no longer sets its voices under the pause: they play on a moment, then fade.
    audio.setPaused(true);
    EXPECT_GT(LoudestWithin(audio, mixer, [] {}, 0.1), full / 2) << "not stopped dead";
    mixer.Mix(44100 / 2);
    EXPECT_EQ(LoudestWithin(audio, mixer, [] {}, 0.2), 0);
    audio.setPaused(false);
    EXPECT_GT(engine(), full / 2);
}

TEST(SdlAudio, MissingFilesAndUnknownNamesStaySilent) {
    test::TempDir root;
    test::ManualMixer mixer;
    SdlAudio audio(root.path());
    const int peak = LoudestWithin(audio, mixer, [&] {
        audio.playEffect("svet1");
        audio.playEffect("svet1");
        audio.playEffect("no such sound");
        audio.playMusic("menumusic");
        audio.stopMusic("menumusic");
        audio.unloadMusic("menumusic");
        audio.unloadMusic("gamemusic");
    });
    EXPECT_EQ(peak, 0);
}

TEST(SdlAudio, WithoutAnAudioDeviceEverythingIsHarmless) {
    const char* before = SDL_getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        test::TempDir root;
        WriteTone(root.path() / "Sounds" / "svet2.wav", 0.1);
        SdlAudio audio(root.path());
        EXPECT_FALSE(audio.deviceOpen());
        audio.playEffect("svet2");
        audio.playMusic("gamemusic");
        audio.stopMusic("gamemusic");
        audio.unloadMusic("gamemusic");
        audio.setCapture([](const int16_t*, size_t) {});
    }
    SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
}  // namespace zb
