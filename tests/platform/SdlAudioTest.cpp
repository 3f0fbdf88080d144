#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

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

// The loudest sample the mixer produced within a second, or 0.
int LoudestWithin(SdlAudio& audio, const std::function<void()>& play) {
    std::atomic<int> peak{0};
    audio.setCapture([&peak](const int16_t* s, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (std::abs(s[i]) > peak) peak = std::abs(s[i]);
    });
    play();
    for (int i = 0; i < 100 && peak < 1000; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    audio.setCapture(nullptr);
    return peak;
}

TEST(SdlAudio, PlaysANamedEffectAudibly) {
    test::TempDir root;
    WriteTone(root.path() / "Sounds" / "Lighter 03.wav", 0.5);
    SdlAudio audio(root.path());
    ASSERT_TRUE(audio.deviceOpen()) << "tests run with SDL_AUDIODRIVER=dummy";
    EXPECT_GT(LoudestWithin(audio, [&] { audio.playEffect("check"); }), 1000);
}

TEST(SdlAudio, ThePlayersVolumesScaleEffectsAndMusic) {
    test::TempDir root;
    WriteTone(root.path() / "Sounds" / "Lighter 03.wav", 0.2);
    std::filesystem::copy(std::filesystem::path(ZB_BIN_DIR) / "Sounds", root.path() / "Sounds",
                          std::filesystem::copy_options::skip_existing | std::filesystem::copy_options::recursive);
    SdlAudio audio(root.path());
    ASSERT_TRUE(audio.deviceOpen());
    // Each tone alone: the one before has ended.
    auto tone = [&] {
        const int peak = LoudestWithin(audio, [&] { audio.playEffect("check"); });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return peak;
    };
    const int full = tone();
    audio.setVolumes(100, 50);
    EXPECT_NEAR(tone(), full / 2, full / 20);
    audio.setVolumes(100, 0);
    EXPECT_EQ(tone(), 0);

    // The music barely stirs the samples at 0 %, and is heard as soon as it is turned up.
    audio.setVolumes(0, 0);
    EXPECT_LT(LoudestWithin(audio, [&] { audio.playMusic("menumusic"); }), 100);
    EXPECT_GT(LoudestWithin(audio, [&] { audio.setVolumes(100, 0); }), 1000);
}

TEST(SdlAudio, PausedSoundsStayQuietUntilResumed) {
    test::TempDir root;
    WriteTone(root.path() / "Sounds" / "Lighter 03.wav", 3.0);
    SdlAudio audio(root.path());
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_GT(LoudestWithin(audio, [&] { audio.playEffect("check"); }), 1000);
    audio.setPaused(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // blocks mixed before the pause
    EXPECT_EQ(LoudestWithin(audio, [] {}), 0);
    EXPECT_GT(LoudestWithin(audio, [&] { audio.setPaused(false); }), 1000);
}

TEST(SdlAudio, MissingFilesAndUnknownNamesStaySilent) {
    test::TempDir root;
    SdlAudio audio(root.path());
    const int peak = LoudestWithin(audio, [&] {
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
