// The demonstration race behind the menus drives on the road the menu backdrop paints.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/TEnemyCar.h"
#include "platform/Keys.h"
#include "support/Colour.h"
#include "menus/MenuBackground.h"
#include "race/RaceSession.h"
#include "support/HeadlessGame.h"

namespace zb {
namespace {

// Counts a backdrop pixel as road when it is fully opaque and test::Hue gives a negative value for
// it.
bool IsRoad(test::Rgba pixel) { return pixel.a == 255 && test::Hue(pixel) < 0; }

TEST(DemonstrationRoad, EveryDemonstrationCarStaysOnTheBackdropsRoad) {
    if (!test::HeadlessGame::DataBuilt()) GTEST_SKIP() << "the picture containers are not built";
    const test::BuiltTile backdrop("data1.oil", "mainback");
    ASSERT_TRUE(backdrop);
    test::HeadlessGame h(test::Pictures::Built);
    h.Start();
    // 550 frames carry the game through the intro to name entry; a name and Return then open the
    // main menu.
    h.runner.Step(550);
    h.runner.TypeText("Ann");
    h.runner.PressKey(vk::Return);
    h.runner.Step(30);
    ASSERT_EQ(h.game.GameState, gsMainMenu);
    // The check only means something if the demonstration race really has its four cars.
    ASSERT_EQ(h.Background()->Demonstration()->world().EnemyCount, 4);

    int offRoad = 0;
    // Each car's centre is floored to a whole backdrop pixel on every frame; a centre off the
    // backdrop counts as off road, just like one on a non-road pixel.
    for (int frame = 0; frame < 10000; ++frame) {
        h.runner.Step(1);
        for (int i = 0; i < h.Background()->Demonstration()->world().EnemyCount; ++i) {
            const TPoint c = h.Background()->Demonstration()->world().EnemyCars[i]->Centre();
            const int x = static_cast<int>(std::floor(c.X)), y = static_cast<int>(std::floor(c.Y));
            const bool inside = x >= 0 && y >= 0 && x < backdrop.width() && y < backdrop.height();
            if (inside && IsRoad(backdrop.at(x, y))) continue;
            // Only the first five bad positions are reported one by one, so a broken run cannot
            // flood the log; offRoad still counts them all for the check below.
            if (++offRoad <= 5) ADD_FAILURE() << "frame " << frame << ": car " << i << " at " << c.X << "," << c.Y;
        }
    }
    EXPECT_EQ(offRoad, 0) << "car positions off the painted road";
}

}  // namespace
}  // namespace zb
