// The dashboard follows the player's car: needle, dial tile and radar arrow.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "actors/TPanel.h"
#include "actors/TRadarArrow.h"
#include "actors/TSpeedArrow.h"

namespace zb::test {
namespace {

// Every test here reads the same player car, added when the fixture is built.
class Dashboard : public WorldFixture {
protected:
    Dashboard() : player(AddPlayer()) {}
    TPlayer& player;
};

TEST_F(Dashboard, NeedleSweeps197DegreesFromRestToTopSpeedEitherWay) {
    // Built with 8.0 and -2.0, which the cases show act as the forward and reverse ends of the
    // scale.
    auto* needle = engine.Create<TSpeedArrow>(game, world, 726.0, 472.0, 8.0, -2.0);
    EXPECT_FLOAT_EQ(needle->Angle, -315.0f);
    EXPECT_FLOAT_EQ(needle->X, 720.0f);
    EXPECT_FLOAT_EQ(needle->Y, 472.0f - 0.9f * 12.0f);  // placed by its width, not its height
    struct Case {
        double speed;
        float angle;
    };
    // The sweep is 197 degrees from -495, scaled by the speed's fraction of its limit. 4 of 8
    // gives -495 + 98.5 = -396.5, and -1 of -2 gives the same. 10 of 8 gives -495 + 246.25 =
    // -248.75.
    const Case cases[] = {{0.0, -495.0f}, {8.0, -298.0f}, {4.0, -396.5f}, {-2.0, -298.0f}, {-1.0, -396.5f},
                          {10.0, -248.75f}};  // no clamp past top speed
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        player.Speed = c.speed;
        needle->Move();
        EXPECT_FLOAT_EQ(needle->Angle, c.angle);
    }
}

TEST_F(Dashboard, DialShowsTheReverseScaleOnlyWhileReversing) {
    auto* dial = engine.Create<TPanel>(game, world, 541.0, 427.0, TPanel::kSpeedometer);
    auto* radar = engine.Create<TPanel>(game, world, 541.0, 427.0, TPanel::kRadar);
    EXPECT_EQ(dial->Z(), 480);
    EXPECT_EQ(radar->Z(), 520);
    EXPECT_EQ(radar->Alpha, 150);
    // Any negative speed, however small, shows tile 1, while zero and forward speeds show tile 0.
    // The radar panel stays on tile 0 throughout.
    const std::pair<double, int> steps[] = {{1.0, 0}, {-0.01, 1}, {-2.0, 1}, {0.0, 0}};
    for (const auto& [speed, tile] : steps) {
        player.Speed = speed;
        dial->Move();
        radar->Move();
        EXPECT_EQ(dial->PatternIndex, tile) << speed;
        EXPECT_EQ(radar->PatternIndex, 0);
    }
}

TEST_F(Dashboard, RadarArrowPointsFromThePlayerToTheNextLine) {
    auto* arrow = engine.Create<TRadarArrow>(game, world, 602.0, 557.0);
    EXPECT_FLOAT_EQ(arrow->X + 16.0f, 602.0f);
    const double cx = 396.0, cy = 321.0;  // the player's centre
    struct Case {
        double dx, dy;  // line centre relative to the player
        float angle;
    };
    // Up the screen gives 360 and right gives 450, while the diagonals give 45 and 225. The cases
    // therefore pin the exact values rather than angles reduced to one range.
    const Case cases[] = {{0, -300, 360.0f}, {300, 0, 450.0f}, {0, 300, 180.0f},
                          {-300, 0, 270.0f}, {300, -300, 45.0f}, {-300, 300, 225.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        player.CheckTargetX = cx + c.dx;
        player.CheckTargetY = cy + c.dy;
        arrow->Move();
        EXPECT_NEAR(arrow->Angle, c.angle, 1e-3);
    }
}

}  // namespace
}  // namespace zb::test
