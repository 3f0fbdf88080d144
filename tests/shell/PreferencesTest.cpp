// The preferences file and the race action bindings it keeps.
#include "shell/Preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/Keys.h"
#include "platform/PadInputs.h"
#include "shell/InputNames.h"
#include "actors/TEnemyCar.h"
#include "support/HeadlessGame.h"
#include "support/TempDir.h"
#include "support/RaceOnScreen.h"

namespace zb {
namespace {

// Differs from the defaults in keys, pad, both volumes, vsync, difficulty and the focus pause, so
// a round trip that lost any of these fails. The EXPECT_TRUE calls make a refused bind fail here,
// rather than show up later as a default value.
Preferences Changed() {
    Preferences p;
    p.keys = WasdKeys();
    // Shift is free in the WASD set, so this bind must succeed and leave Shift as the handbrake's
    // only key.
    EXPECT_TRUE(p.keys.bind(RaceAction::Handbrake, vk::Shift));
    EXPECT_TRUE(p.pad.bind(RaceAction::Accelerate, pad::A));
    p.musicVolume = 0;
    p.effectsVolume = 35;
    p.vsync = false;
    p.difficulty = Difficulty::Hard;
    p.pauseOnFocusLoss = false;
    return p;
}

TEST(PreferencesFile, EverySettingSurvivesASaveAndARead) {
    test::TempDir dir;
    const auto file = dir.path() / kPreferencesFile;
    const Preferences changed = Changed();
    // If Changed matched the defaults, the round trip would pass even when nothing was written.
    ASSERT_NE(changed, Preferences{});
    ASSERT_TRUE(WritePreferences(file, changed));
    EXPECT_EQ(ReadPreferences(file), changed);

    // Writing the defaults over the changed file must bring every field back, so no value may
    // linger from the earlier file.
    ASSERT_TRUE(WritePreferences(file, Preferences{}));
    EXPECT_EQ(ReadPreferences(file), Preferences{});
}

TEST(PreferencesFile, AMissingFileMeansTheDefaults) {
    test::TempDir dir;
    const Preferences p = ReadPreferences(dir.path() / kPreferencesFile);
    EXPECT_EQ(p, Preferences{});
    EXPECT_EQ(p.keys, ArrowKeys());
    EXPECT_EQ(p.musicVolume, 100);
    EXPECT_TRUE(p.vsync);
    EXPECT_TRUE(p.pauseOnFocusLoss);
    EXPECT_EQ(p.difficulty, Difficulty::Normal);
}

TEST(PreferencesFile, DamagedLinesFallBackToTheirDefaultsAndTheRestIsKept) {
    // Each line exercises one parser rule on its own; its trailing comment gives the expected
    // outcome.
    const std::vector<std::string> lines = {
        "  music_volume =  40  ",       // kept, spaces around are fine
        "effects_volume = 101",         // out of range
        "effects_volume = 7x",          // not a number
        "vsync = maybe",                // not a switch
        "difficulty = Hard",            // kept
        "pause_on_focus_loss",          // no value
        "key.accelerate = W",           // kept
        "key.brake = NoSuchKey",        // unknown key: brake keeps Down
        "key.jump = Space",             // unknown action
        "pad.handbrake = A B X Y",      // too many inputs: X stays
        "\x01\xff garbage = = =",
        "# a comment = 3",
        "",
    };
    const Preferences p = ParsePreferences(lines);
    EXPECT_EQ(p.musicVolume, 40);
    // Both effects_volume lines are rejected, so the default of 100 stays. 101 being out of range
    // puts the top of the range at 100.
    EXPECT_EQ(p.effectsVolume, 100);
    EXPECT_TRUE(p.vsync);
    EXPECT_EQ(p.difficulty, Difficulty::Hard);
    EXPECT_TRUE(p.pauseOnFocusLoss);
    // The WASD-style line replaces the accelerate keys with just W.
    EXPECT_EQ(p.keys.of(RaceAction::Accelerate), (ActionBindings::Inputs{'W'}));
    // The unknown key name leaves brake at its arrow default instead of clearing it.
    EXPECT_EQ(p.keys.of(RaceAction::Brake), ArrowKeys().of(RaceAction::Brake));
    // The four-input pad line is rejected, so the pad bindings equal the defaults.
    EXPECT_EQ(p.pad, DefaultPad());
}

TEST(PreferencesFile, BindingsThatWouldClashFallBackAsAWhole) {
    // Space would both accelerate and pull the handbrake.
    const Preferences p = ParsePreferences({"key.accelerate = Space", "pad.pause = B"});
    // The whole key set falls back, not just the clashing action. The pad set also falls back to
    // its defaults.
    EXPECT_EQ(p.keys, ArrowKeys());
    EXPECT_EQ(p.pad, DefaultPad());
}

TEST(PreferencesFile, AHugeOrBinaryFileReadsAsDefaults) {
    test::TempDir dir;
    const auto file = dir.path() / kPreferencesFile;
    {
        std::ofstream out(file, std::ios::binary);
        // 20000 lines of 300 bytes, about 6 MB, cycling through every byte value. The result must
        // be exactly the defaults, so no line of it may be taken as a setting.
        for (int i = 0; i < 20000; ++i) out << std::string(300, static_cast<char>(i % 256)) << '\n';
    }
    EXPECT_EQ(ReadPreferences(file), Preferences{});
}

TEST(ActionBindings, DefaultKeysAreTheClassicOnesAndWasdOnlyMovesTheDrivingKeys) {
    const ActionBindings arrows = ArrowKeys();
    const ActionBindings wasd = WasdKeys();
    const struct {
        RaceAction action;
        ActionBindings::Inputs arrows, wasd;
    } cases[] = {
        {RaceAction::Accelerate, {vk::Up}, {'W'}},
        {RaceAction::Brake, {vk::Down}, {'S'}},
        {RaceAction::Left, {vk::Left}, {'A'}},
        {RaceAction::Right, {vk::Right}, {'D'}},
        {RaceAction::Handbrake, {vk::Space, vk::Control}, {vk::Space, vk::Control}},
        {RaceAction::Pause, {vk::KeyP, vk::F1}, {vk::KeyP, vk::F1}},
        {RaceAction::Leave, {vk::Escape}, {vk::Escape}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(arrows.of(c.action), c.arrows);
        EXPECT_EQ(wasd.of(c.action), c.wasd);
    }
    EXPECT_TRUE(arrows.valid());
    EXPECT_TRUE(wasd.valid());
    EXPECT_TRUE(DefaultPad().valid());
}

TEST(ActionBindings, AnInputTakenByAnotherActionIsRefused) {
    ActionBindings keys = ArrowKeys();
    // Control already belongs to the handbrake, so the bind is refused and Control stays with the
    // handbrake.
    EXPECT_FALSE(keys.bind(RaceAction::Accelerate, vk::Control));  // the handbrake's second key
    EXPECT_EQ(keys.actionOf(vk::Control), RaceAction::Handbrake);
    // Code 0 is refused as well. The comparison after it shows that refused binds leave the whole
    // set unchanged.
    EXPECT_FALSE(keys.bind(RaceAction::Accelerate, 0));
    EXPECT_EQ(keys, ArrowKeys());

    // Its own key again, or a free one, replaces all of the action's keys.
    EXPECT_TRUE(keys.bind(RaceAction::Handbrake, vk::Control));
    // The bind replaced both handbrake keys with Control alone, which frees Space.
    EXPECT_EQ(keys.of(RaceAction::Handbrake), (ActionBindings::Inputs{vk::Control}));
    // Space was freed by the previous bind, so accelerate may now take it.
    EXPECT_TRUE(keys.bind(RaceAction::Accelerate, vk::Space));
    EXPECT_EQ(keys.actionOf(vk::Space), RaceAction::Accelerate);
    EXPECT_TRUE(keys.valid());
}

TEST(InputNames, EveryNamedKeyAndPadInputReadsBackAsItself) {
    // Codes without a name return an empty string and are skipped; code 0 is left out of the loop.
    for (int code = 1; code < vk::Count; ++code) {
        const std::string name = KeyName(code);
        if (name.empty()) continue;
        EXPECT_EQ(KeyFromName(name), code) << name;
        EXPECT_EQ(name.find(' '), std::string::npos) << "names are separated by spaces in the file";
    }
    EXPECT_EQ(KeyName('W'), "W");
    EXPECT_EQ(KeyName(vk::F12), "F12");
    // Numpad codes run on from Numpad0, so Numpad0 + 3 is the key named Num3.
    EXPECT_EQ(KeyName(vk::Numpad0 + 3), "Num3");
    for (int input = 1; input < pad::Count; ++input) {
        EXPECT_EQ(PadInputFromName(PadInputName(input)), input);
        EXPECT_FALSE(PadInputLabel(input).empty());
    }
    // Unknown names map to 0 for keys and to pad::None for pad inputs. Lower-case "up" and "RT"
    // are not accepted as names.
    EXPECT_EQ(KeyFromName("up"), 0);
    EXPECT_EQ(PadInputFromName("RT"), pad::None);
}

TEST(PreferencesAtStart, TheGameStartsWithTheSavedPreferencesApplied) {
    test::HeadlessGame h;
    // The file is written into the work directory before Start, so start-up reads it.
    ASSERT_TRUE(WritePreferences(h.WorkFile(kPreferencesFile), Changed()));
    h.Start();
    EXPECT_EQ(h.game.comfort.preferences, Changed());
    // The audio fake records calls as strings. The volumes from Changed, music 0 and effects 35,
    // must have been passed on.
    EXPECT_NE(std::ranges::find(h.audio.calls, "volumes:0,35"), h.audio.calls.end());
    EXPECT_FALSE(h.window.vsyncWanted);

    h.game.screens.GoTo(gsRace);
    ASSERT_GT(test::RaceOnScreen(h.game).EnemyCount, 0);
    // Enemy cars take their driving style from the saved difficulty; only the thrust is compared.
    EXPECT_EQ(test::RaceOnScreen(h.game).EnemyCars[0]->Style.thrust, DrivingStyleFor(Difficulty::Hard).thrust);
}

}  // namespace
}  // namespace zb
