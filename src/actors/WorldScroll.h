#pragma once
// How world objects follow the player's car: the player's sprite never moves, so everything
// else moves by the player's frame scroll (its own motion, then the push of car contacts).
#include "actors/TPlayer.h"
#include "platform/Sprite.h"
#include "track/RaceWorld.h"

namespace zb {

// Four separate position updates, each stored as a float (road, paints, obstacles, lines).
inline void ScrollWithWorld(Sprite& sprite, const RaceWorld& world) {
    const TPlayer* player = world.Player;
    if (player == nullptr) return;
    sprite.X = static_cast<float>(sprite.X + player->ScrollX);
    sprite.Y = static_cast<float>(sprite.Y + player->ScrollY);
    sprite.X = static_cast<float>(sprite.X + player->PushX);
    sprite.Y = static_cast<float>(sprite.Y + player->PushY);
}

// Scroll and push summed first and added once (background, skid puffs).
inline void FollowPlayer(Sprite& sprite, const RaceWorld& world) {
    const TPlayer* player = world.Player;
    if (player == nullptr) return;
    sprite.X = static_cast<float>(sprite.X + player->ScrollX + player->PushX);
    sprite.Y = static_cast<float>(sprite.Y + player->ScrollY + player->PushY);
}

// The path points move with the world too, as doubles (scroll, then push).
inline void ScrollPathPoints(RaceWorld& world) {
    const TPlayer* player = world.Player;
    if (player == nullptr) return;
    for (int i = 1; i <= world.PathCount; ++i) {
        TPathPoint& p = world.PathPoints[static_cast<size_t>(i)];
        p.X += player->ScrollX;
        p.Y += player->ScrollY;
        p.X += player->PushX;
        p.Y += player->PushY;
    }
}

}  // namespace zb
