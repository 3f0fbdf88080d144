// Game pad inputs reaching the game's key tables.
#include <gtest/gtest.h>

#include "platform/Keys.h"
#include "platform/PadInputs.h"
#include "support/HeadlessGame.h"

namespace zb {
namespace {

using test::HeadlessGame;

// Each case pairs a pad input with the key it must set. Several inputs share one key: the d-pad,
// the left stick and the right trigger all press Up. One game runs every case, so each case must
// leave its key up and its release marker taken before the next case starts.
TEST(PadKeys, EachInputPressesTheKeyItStandsFor) {
    const struct {
        int input, key;
    } cases[] = {
        {pad::DpadUp, vk::Up},           {pad::LeftStickUp, vk::Up},     {pad::RightTrigger, vk::Up},
        {pad::DpadDown, vk::Down},       {pad::LeftTrigger, vk::Down},   {pad::LeftStickLeft, vk::Left},
        {pad::DpadRight, vk::Right},     {pad::A, vk::Return},           {pad::B, vk::Escape},
        {pad::Back, vk::Escape},         {pad::X, vk::Space},            {pad::Start, vk::KeyP},
    };
    HeadlessGame h;
    for (const auto& c : cases) {
        h.runner.PadDown(c.input);
        EXPECT_TRUE(h.game.KeyDown[static_cast<size_t>(c.key)]) << c.input;
        h.runner.PadUp(c.input);
        EXPECT_FALSE(h.game.KeyDown[static_cast<size_t>(c.key)]) << c.input;
        // TakeKeyRelease must report the release here. The Y check below counts every release
        // marker, so it expects each marker set in this loop to be gone once it has been taken.
        EXPECT_TRUE(h.game.TakeKeyRelease(c.key)) << c.input;
    }
    // Y is in no case row. Pressing and releasing it must leave every release marker false.
    h.runner.PadDown(pad::Y);
    h.runner.PadUp(pad::Y);
    EXPECT_EQ(std::count(h.game.KeyReleased.begin(), h.game.KeyReleased.end(), true), 0) << "Y stands for no key";
}

// Up is held by two inputs at once. Releasing one of them must leave Up down and set no release
// marker. Only releasing the last input lets Up go up and marks the release.
TEST(PadKeys, AKeyHeldByTwoInputsGoesUpWithTheLast) {
    HeadlessGame h;
    h.runner.PadDown(pad::RightTrigger);
    h.runner.PadDown(pad::LeftStickUp);
    h.runner.PadUp(pad::RightTrigger);
    EXPECT_TRUE(h.game.KeyDown[vk::Up]);
    EXPECT_FALSE(h.game.KeyReleased[vk::Up]);
    h.runner.PadUp(pad::LeftStickUp);
    EXPECT_FALSE(h.game.KeyDown[vk::Up]);
    EXPECT_TRUE(h.game.KeyReleased[vk::Up]);
    h.runner.PadUp(pad::LeftStickUp);  // a second release changes nothing
    h.runner.PadDown(pad::Count);      // nor does an input out of range
}

}  // namespace
}  // namespace zb
