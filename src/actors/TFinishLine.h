#pragma once
// The invisible detector across the start and finish. It counts a lap for every car that
// crosses it after a valid lap, keeps the player's lap clock and best lap, and at a car's
// last crossing writes its row of the results and stops it.
#include "actors/RectCorners.h"
#include "platform/Sprite.h"
#include "track/Geometry.h"

namespace zb {

struct Game;
struct RaceWorld;
class TEnemyCar;

class TFinishLine : public Sprite {
public:
    // x is the left edge, y the centre; angle turns the detector in degrees.
    TFinishLine(SpriteEngine& engine, Game& game, RaceWorld& world, double x, double y, double angle);

    void Move() override;
    // Computer cars first, in list order, then the player: that order hands out places.
    void CountLaps();

    TQuad Corners{};
    TCornerAngles CornerAngles{};

private:
    void CountComputerLap(TEnemyCar& car);
    void CountPlayerLap();
    // The results row of the next place.
    void WriteResult(int carId, int hundredths, int seconds, int minutes);

    Game& game_;
    RaceWorld& world_;
    TCornerDirections directions_;
};

}  // namespace zb
