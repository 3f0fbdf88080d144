/*
 * Tests car-to-car contact. They cover how far the player's car pushes the world away from
 * touching computer cars and how pushes from several cars add up. They check that contact slows
 * and turns the player and that far cars are skipped before their hit boxes are read. They also
 * check how a computer car moves itself off the player, and that cars lying on each other never
 * produce non-finite values. Most tests build cars through CarFixture; the table test builds a
 * fresh game for each case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/CarFixture.h"

namespace zb {
namespace {

using CarContacts = test::CarFixture;

// Hit boxes as Move leaves them, then the player's contact test alone.
void PlayerContactTest(TPlayer& player, RaceWorld& world) {
    // CheckCarContacts reads the hit boxes, so they are updated first; the pushes are zeroed
    // because each touching car adds to them.
    player.UpdateHitBox();
    for (int i = 0; i < world.EnemyCount; ++i) world.EnemyCars[static_cast<size_t>(i)]->UpdateHitBox();
    player.PushX = player.PushY = 0;
    player.CheckCarContacts();
}

TEST_F(CarContacts, PlayerPushesTheWorldAwayFromEachTouchingCar) {
    struct Case {
        double enemyX, enemyY, enemySpeed, enemyDirection;
        double pushX, pushY;
        const char* what;
    };
    // The player's car faces +X at (396, 321): its box is 40 x 20 after the inset.
    const Case cases[] = {
        {426, 321, 0, 0, 1, 0, "standing car: exactly -n"},
        {396, 340, 0, 0, 0, 1, "standing car below"},
        {426, 321, 3, 0, 2, 0, "moving car: its direction doubles the push on that axis"},
        {426, 321, 3, 90, 1, 0, "moving across: the x push stays single"},
    };
    // A fresh game per case, so cars from earlier cases cannot touch the player. The enemy at x
    // 426 is 30 px ahead and the one at y 340 is 19 px below. At speed 3 along +X the x push
    // becomes 2, while moving along 90 leaves it at 1.
    for (const Case& c : cases) {
        test::TestGame fresh;
        Game& g = fresh.game;
        TPlayer* p = g.OmegaSprite1.Create<TPlayer>(g, fresh.world, 396.0, 321.0, 0, "player", 0.0, false);
        fresh.world.Player = p;
        TEnemyCar* e = g.OmegaSprite1.Create<TEnemyCar>(g, fresh.world, c.enemyX, c.enemyY, 0, "enemy", 0, 0.0, false);
        fresh.world.EnemyCars[0] = e;
        e->Speed = c.enemySpeed;
        e->Direction = c.enemyDirection;
        PlayerContactTest(*p, fresh.world);
        EXPECT_TRUE(p->CarContact[0]) << c.what;
        EXPECT_NEAR(p->PushX, c.pushX, 1e-9) << c.what;
        EXPECT_NEAR(p->PushY, c.pushY, 1e-9) << c.what;
    }
}

TEST_F(CarContacts, TwoTouchingCarsAddTheirPushes) {
    TPlayer& p = MakePlayer(0);
    MakeEnemy(426, 321);
    MakeEnemy(396, 340);
    // One car ahead and one below each add their unit push, giving 1 on both axes.
    PlayerContactTest(p, world);
    EXPECT_NEAR(p.PushX, 1, 1e-9);
    EXPECT_NEAR(p.PushY, 1, 1e-9);
}

TEST_F(CarContacts, ContactSlowsAndTurnsThePlayerByTheOtherCarsMotion) {
    TPlayer& p = MakePlayer(0);
    p.Speed = 4;
    TEnemyCar& e = MakeEnemy(426, 321);
    e.Speed = 3;
    e.Direction = 90;  // crossing from the left of the player's path to the right
    PlayerContactTest(p, world);
    // The speed drops by 1%, from 4 to 3.96, and Direction and Heading both turn from 0 to 1.5.
    EXPECT_DOUBLE_EQ(p.Speed, 4 * 0.99);
    EXPECT_DOUBLE_EQ(p.Direction, 1.5);
    EXPECT_DOUBLE_EQ(p.Heading, 1.5);
}

TEST_F(CarContacts, CarsTwoHundredPixelsAwayAreNeverTested) {
    TPlayer& p = MakePlayer(0);
    // x 596 is 200 px from the player's 396.
    TEnemyCar& far = MakeEnemy(596, 321);
    PlayerContactTest(p, world);
    // A huge hit box over the player does not count from 200 px away.
    far.Corners = {{{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}};
    // The far car is rejected by distance before its corners are read, so there is no contact and
    // no push.
    p.CheckCarContacts();
    EXPECT_FALSE(p.CarContact[0]);
    EXPECT_EQ(p.PushX, 0.0);

    // A flag set while close stays set (and pushes) until the car is tested again.
    p.CarContact[0] = true;
    p.PushX = 0;
    p.CheckCarContacts();
    EXPECT_TRUE(p.CarContact[0]);
    EXPECT_NE(p.PushX, 0.0);
}

TEST_F(CarContacts, ComputerCarMovesItselfAwayFromThePlayer) {
    TPlayer& p = MakePlayer(0);
    TEnemyCar& e = MakeEnemy(426, 321);
    p.UpdateHitBox();
    e.UpdateHitBox();
    // Unlike the player, the computer car shifts its own position: a standing car moves one pixel
    // along the normal and its speed stays 0.
    const float x = e.X;
    e.CheckCarContacts();
    EXPECT_TRUE(e.TouchingPlayer);
    EXPECT_FLOAT_EQ(e.X, x + 1.0f) << "standing: one pixel along n";
    EXPECT_EQ(e.Speed, 0.0);
}

TEST_F(CarContacts, CoincidentCarsAndStandingCarsStayFinite) {
    // Road under every car, so leaving the road plays no part over the 60 frames.
    LayRoadEverywhere();
    TPlayer& p = MakePlayer(0);
    // Cars at the same point give zero-length differences between them; every position, speed,
    // heading and look-ahead point must stay finite.
    MakeEnemy(396, 321);  // exactly on the player
    MakeEnemy(396, 321, 45);
    MakeEnemy(500, 500);
    MakeEnemy(500, 500);
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        ASSERT_TRUE(std::isfinite(p.PushX) && std::isfinite(p.PushY) && std::isfinite(p.Speed)) << frame;
        for (int i = 0; i < world.EnemyCount; ++i) {
            const TEnemyCar& e = *world.EnemyCars[static_cast<size_t>(i)];
            ASSERT_TRUE(std::isfinite(e.X) && std::isfinite(e.Y)) << "car " << i << " frame " << frame;
            ASSERT_TRUE(std::isfinite(e.Heading) && std::isfinite(e.Direction) && std::isfinite(e.Speed));
            for (const auto& point : e.LookAhead) ASSERT_TRUE(std::isfinite(point.X) && std::isfinite(point.Y));
        }
    }
}

}  // namespace
}  // namespace zb
