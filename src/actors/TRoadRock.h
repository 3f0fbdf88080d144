#pragma once
// An obstacle or piece of scenery beside the road (trees, a house, rocks, an arch, walls).
// Each frame it tests the cars near it: a car that touches it is pushed away, slowed and
// turned to slide along it, and computer cars are warned when it lies in their way.
#include <array>

#include "actors/RectCorners.h"
#include "platform/Sprite.h"
#include "track/Geometry.h"

namespace zb {

struct Game;
struct RaceWorld;
class TCar;

class TRoadRock : public Sprite {
public:
    // (x, y) is the centre. Kinds outside the table get no picture and collide as 10x10.
    TRoadRock(SpriteEngine& engine, Game& game, RaceWorld& world, float x, float y, int kind);

    void Move() override;

    void UpdateCorners();
    void CheckCarHits();
    // Pushes a touching car out, slows it by how squarely it hit and turns it along the
    // obstacle. The player's car stays put: the world moves instead.
    void RepelCar(TCar& car, bool isPlayer);
    void WarnComputerCars();

    TQuad Corners{};
    TCornerAngles CornerAngles{};
    std::array<bool, 18> EnemyContact{};
    bool PlayerContact = false;

private:
    // Only cars whose centres are this close are tested.
    bool NearEnough(const TCar& car) const;

    Game& game_;
    RaceWorld& world_;
    TCornerDirections directions_;
};

}  // namespace zb
