/*
 * Places the time-trial ghost and records what it needs from the player's car. PlayerGhostFrame
 * stores the car's centre as an offset from path point 1, and Place adds that offset back to the
 * same point, so recording and replay share one origin.
 */
#include "actors/TGhostCar.h"

#include "actors/TPlayer.h"
#include "track/RaceTimes.h"

namespace zb {

TGhostCar::TGhostCar(SpriteEngine& engine, const TPlayer& player) : Sprite(engine) {
    SetImage(player.Image());
    RotCenterX = 0.5f;
    RotCenterY = 0.5f;
    SetZ(kGhostCarZ);
    Alpha = kGhostCarAlpha;
    Visible = false;
    Name = "ghost";
}

void TGhostCar::Place(const std::optional<GhostFrame>& frame, const RaceWorld& world) {
    // Hidden when there is no frame or the world has no path points to offset from.
    Visible = frame.has_value() && world.PathCount > 0;
    if (!Visible) return;
    const TPathPoint& origin = world.PathPoints[1];
    // The frame holds the car's centre; taking off half the size gives the sprite's top-left
    // corner.
    X = static_cast<float>(origin.X + frame->x - Width / 2.0);
    Y = static_cast<float>(origin.Y + frame->y - Height / 2.0);
    // Heading minus 90 gives the sprite angle, the same rule the player's car uses.
    Angle = frame->heading - 90.0f;
    PatternIndex = frame->picture;
}

GhostFrame PlayerGhostFrame(const RaceWorld& world) {
    const TPlayer& player = *world.Player;
    const TPoint centre = player.Centre();
    const TPathPoint& origin = world.PathPoints[1];
    return GhostFrame{static_cast<float>(centre.X - origin.X), static_cast<float>(centre.Y - origin.Y),
                      static_cast<float>(player.Heading), static_cast<uint8_t>(player.PatternIndex)};
}

LapProgress PlayerLapProgress(const RaceWorld& world) {
    const TPlayer& player = *world.Player;
    // The race clock goes in as a single count of hundredths.
    return LapProgress{player.Lap, world.PlayerFinished,
                       HundredthsOf(TRaceTime{player.RaceHundredths, player.RaceSeconds, player.RaceMinutes}),
                       player.NextCheckLine};
}

}  // namespace zb
