// The intro's two cars drive along the road its backdrop paints.
#include <gtest/gtest.h>

#include "actors/TSplashSquare.h"
#include "support/Colour.h"
#include "support/HeadlessGame.h"

namespace zb {
namespace {

// The same road rule as the demonstration test.
bool IsRoad(test::Rgba pixel) { return pixel.a == 255 && test::Hue(pixel) < 0; }

TEST(IntroBackdrop, BothIntroCarsDriveOnTheBackdropsRoad) {
    if (!test::HeadlessGame::DataBuilt()) GTEST_SKIP() << "the picture containers are not built";
    const test::BuiltTile backdrop("data1.oil", "splash_back");
    ASSERT_TRUE(backdrop);
    test::HeadlessGame h(test::Pictures::Built);
    h.Start();

    int carsSeen = 0, offRoad = 0;
    // 549 frames keep the check inside the intro, which hands over to name entry on its 550th
    // frame.
    for (int frame = 0; frame < 549; ++frame) {
        // Cars are picked out of all sprites by their type and Kind; other sprites and other
        // splash squares are skipped.
        for (int i = 0; i < h.game.OmegaSprite1.SpriteCount(); ++i) {
            const auto* car = dynamic_cast<const TSplashSquare*>(h.game.OmegaSprite1.SpriteAt(i));
            if (!car || car->Kind != TSplashSquare::kCars) continue;
            ++carsSeen;
            // The car's body: the middle of its tile, from its nearside to its offside.
            const int x = static_cast<int>(car->X + car->Width / 2);
            // A column off the backdrop is skipped rather than counted as off road.
            if (x < 0 || x >= backdrop.width()) continue;
            for (const float side : {0.2f, 0.5f, 0.8f}) {
                // Rows at 20%, 50% and 80% of the tile's height: a car at Y 100 that is 40 high
                // samples rows 108, 120 and 132.
                const int y = static_cast<int>(car->Y + car->Height * side);
                if (IsRoad(backdrop.at(x, y))) continue;
                if (++offRoad <= 5) ADD_FAILURE() << "frame " << frame << ": a car at " << x << "," << y;
            }
        }
        // The game steps after the check, so frame 0 checks the sprites as Start left them.
        h.runner.Step(1);
    }
    EXPECT_GT(carsSeen, 0) << "no intro car";
    EXPECT_EQ(offRoad, 0) << "car positions off the painted road";
}

}  // namespace
}  // namespace zb
