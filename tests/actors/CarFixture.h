/*
 * Sets up a race-state game and builds either a player car at the fixed screen point (396, 321) or
 * computer cars at given points, registering each one in the race world. Tests then set keys with
 * Hold and Release. They advance time with Frames, which moves every sprite and then purges dead
 * ones, once per frame.
 */
#pragma once
// A player's car (and computer cars when asked) on an empty world, driven frame by frame.
#include <gtest/gtest.h>

#include "actors/SpriteTags.h"
#include "actors/TEnemyCar.h"
#include "actors/TGroundPoint.h"
#include "actors/TPlayer.h"
#include "support/TestGame.h"

namespace zb::test {

class CarFixture : public ::testing::Test {
protected:
    CarFixture() { game.GameState = gsRace; }

    // One road sprite under the whole screen, so both probes report road.
    void LayRoadEverywhere() {
        Sprite* road = game.OmegaSprite1.Create<Sprite>();
        road->Tag = tag::RoadPart;
        road->X = -5000;
        road->Y = -5000;
        road->Width = 10000;
        road->Height = 10000;
        road->SetZ(20);
    }

    TPlayer& MakePlayer(int carType, double angle = 0.0) {
        TPlayer* p = game.OmegaSprite1.Create<TPlayer>(game, world, 396.0, 321.0, carType, "player", angle, false);
        world.Player = p;
        p->ControlsEnabled = true;
        return *p;
    }

    TEnemyCar& MakeEnemy(double x, double y, double angle = 0.0, int carType = 0) {
        // The new car takes the slot numbered by the world's current EnemyCount and is stored at
        // that index.
        const int number = world.EnemyCount;
        TEnemyCar* car =
            game.OmegaSprite1.Create<TEnemyCar>(game, world, x, y, carType, "enemy", number, angle, false);
        world.EnemyCars[static_cast<size_t>(number)] = car;
        return *car;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            game.OmegaSprite1.MoveAll();
            game.OmegaSprite1.PurgeDead();
        }
    }

    void Hold(int key) { game.KeyDown[static_cast<size_t>(key)] = true; }
    // Only marks the key as released; KeyDown keeps whatever it held.
    void Release(int key) { game.KeyReleased[static_cast<size_t>(key)] = true; }

    TestGame t;
    Game& game = t.game;
    RaceWorld& world = t.world;
};

}  // namespace zb::test
