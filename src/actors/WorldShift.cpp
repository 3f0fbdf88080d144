/*
 * Applies one displacement to everything that belongs to the track. RepelCar uses it to show a
 * push on the player's car by moving the world instead of the car.
 */
#include "actors/WorldShift.h"

#include "actors/SpriteTags.h"
#include "actors/TEnemyCar.h"
#include "shell/Game.h"

namespace zb {

void ShiftSprite(Sprite& sprite, double dx, double dy) {
    sprite.X = static_cast<float>(sprite.X + dx);
    sprite.Y = static_cast<float>(sprite.Y + dy);
}

void ShiftWorld(Game& game, RaceWorld& world, double dx, double dy) {
    for (int i = 0; i < world.EnemyCount; ++i)
        if (TEnemyCar* car = world.EnemyCars[static_cast<size_t>(i)]) ShiftSprite(*car, dx, dy);
    // Path points are numbered from 1 to PathCount, as they are in ScrollPathPoints.
    for (int i = 1; i <= world.PathCount; ++i) {
        world.PathPoints[static_cast<size_t>(i)].X += dx;
        world.PathPoints[static_cast<size_t>(i)].Y += dy;
    }
    SpriteEngine& engine = game.OmegaSprite1;
    const int count = engine.SpriteCount();
    for (int i = 0; i < count; ++i) {
        Sprite* s = engine.SpriteAt(i);
        // Tag is tested as a set of bits: a sprite that shares any bit with TrackScenery is moved.
        if ((s->Tag & tag::TrackScenery) != 0) ShiftSprite(*s, dx, dy);
    }
}

}  // namespace zb
