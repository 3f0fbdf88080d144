/*
 * Checks that ShiftWorld moves the computer cars, the path points and track sprites tagged as a
 * road rock or finish line by (12.5, -7), while the player, its front probe and an untagged
 * dashboard sprite at Z 480 stay put. Path points are traced as numbers: 10 + 12.5 = 22.5 and 40 -
 * 7 = 33. It also confirms the shift leaves the enemy count unchanged.
 */
#include "actors/WorldShift.h"

#include <gtest/gtest.h>

#include "actors/SpriteTags.h"
#include "actors/TEnemyCar.h"
#include "actors/TGroundPoint.h"
#include "actors/TPlayer.h"
#include "support/TestGame.h"

namespace zb {
namespace {

TEST(ShiftWorld, MovesComputerCarsPathAndTrackButNotThePlayerOrDashboard) {
    test::TestGame t;
    Game& game = t.game;
    RaceWorld& world = t.world;
    SpriteEngine& engine = game.OmegaSprite1;
    world.PathCount = 2;
    world.PathPoints[1] = {10, 20, 1, 0};
    world.PathPoints[2] = {30, 40, 2, 0};
    world.Player = engine.Create<TPlayer>(game, world, 396.0, 321.0, 0, "player", 0.0, false);
    world.EnemyCars[0] = engine.Create<TEnemyCar>(game, world, 100.0, 100.0, 0, "enemy", 0, 0.0, false);

    // Bare sprites are told apart only by Tag and Z, so the shift must select on those rather than
    // on concrete type.
    Sprite* rock = engine.Create<Sprite>();
    rock->Tag = tag::RoadRock;
    rock->SetZ(30);
    Sprite* line = engine.Create<Sprite>();
    line->Tag = tag::FinishLine;
    line->SetZ(60);
    Sprite* dashboard = engine.Create<Sprite>();
    dashboard->SetZ(480);

    const float playerX = world.Player->X, playerY = world.Player->Y;
    const float carX = world.EnemyCars[0]->X, carY = world.EnemyCars[0]->Y;
    const float probeX = world.Player->FrontProbe->X;

    ShiftWorld(game, world, 12.5, -7.0);

    EXPECT_FLOAT_EQ(world.EnemyCars[0]->X, carX + 12.5f);
    EXPECT_FLOAT_EQ(world.EnemyCars[0]->Y, carY - 7.0f);
    EXPECT_DOUBLE_EQ(world.PathPoints[1].X, 22.5);
    EXPECT_DOUBLE_EQ(world.PathPoints[2].Y, 33.0);
    EXPECT_FLOAT_EQ(rock->X, 12.5f);
    EXPECT_FLOAT_EQ(line->Y, -7.0f);
    EXPECT_FLOAT_EQ(dashboard->X, 0.0f);
    // The player is the fixed point of the view, so neither it nor its front probe may move.
    EXPECT_FLOAT_EQ(world.Player->X, playerX);
    EXPECT_FLOAT_EQ(world.Player->Y, playerY);
    EXPECT_FLOAT_EQ(world.Player->FrontProbe->X, probeX);
    EXPECT_EQ(world.EnemyCount, 1);
}

}  // namespace
}  // namespace zb
