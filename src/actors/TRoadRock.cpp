#include "actors/TRoadRock.h"

#include <string_view>

#include "actors/CarMath.h"
#include "actors/SpriteTags.h"
#include "actors/TEnemyCar.h"
#include "actors/TPlayer.h"
#include "actors/WorldScroll.h"
#include "actors/WorldShift.h"
#include "shell/Game.h"

namespace zb {

namespace {

constexpr double kGateDistance = 200.0;
constexpr double kLookAheadHalf = 10.0;

struct RockLook {
    std::string_view picture;
    bool randomAngle;
    int patterns;  // a random tile below this; 1 means always tile 0
    std::string_view name;
};

// Indexed by kind - 1.
constexpr std::array<RockLook, 11> kRockLooks{{
    {"tree1", true, 1, "roadrock"},
    {"tree2", true, 1, "roadrock"},
    {"tree3", true, 1, "roadrock"},
    {"tree4", true, 1, "roadrock"},
    {"house", true, 1, "roadrock"},
    {"elka1", true, 1, "roadrock"},
    {"elka2", true, 1, "roadrock"},
    {"rock1", true, 5, "roadrock"},
    {"ark", true, 3, "roadrock"},
    {"horwall", false, 1, "wall"},
    {"vertwall", false, 1, "wall"},
}};

}  // namespace

TRoadRock::TRoadRock(SpriteEngine& engine, Game& game, RaceWorld& world, float x, float y, int kind) : Sprite(engine), game_(game), world_(world) {
    Tag = tag::RoadRock;
    SetZ(30);
    Name = "roadrock";
    if (kind >= 1 && kind <= static_cast<int>(kRockLooks.size())) {
        const RockLook& look = kRockLooks[static_cast<size_t>(kind - 1)];
        SetImage(game.GameImageList.find(look.picture));
        // The angle is drawn before the pattern.
        Angle = look.randomAngle ? static_cast<float>(game.random.Between(-180, 179)) : 0.0f;
        SetPatternIndex(look.patterns > 1 ? game.random.Below(look.patterns) : 0);
        Name = look.name;
    }
    X = x - static_cast<float>(Width) / 2.0f;
    Y = y - static_cast<float>(Height) / 2.0f;
    CornerAngles = CornerAnglesFor(Width, Height);
    RotCenterX = 0.5f;
    RotCenterY = 0.5f;
}

void TRoadRock::Move() {
    ScrollWithWorld(*this, world_);
    UpdateCorners();
    // Walls are long and may touch a car while their corner is off screen.
    const bool onScreen = X > 0 && X < kScreenWidth && Y > 0 && Y < kScreenHeight;
    if (Name == "wall" || onScreen) CheckCarHits();
    WarnComputerCars();
}

void TRoadRock::UpdateCorners() { Corners = RectCorners(*this, Angle, CornerAngles, directions_); }

bool TRoadRock::NearEnough(const TCar& car) const {
    return CloserThan(SpriteCentre(*this), car.Centre(), kGateDistance);
}

void TRoadRock::CheckCarHits() {
    RaceWorld& world = world_;
    // A car out of reach keeps its flag, and a set flag repels it again.
    for (int i = 0; i < world.EnemyCount; ++i) {
        const TEnemyCar& car = *world.EnemyCars[static_cast<size_t>(i)];
        if (NearEnough(car)) EnemyContact[static_cast<size_t>(i)] = QuadsOverlap(Corners, car.Corners);
    }
    for (int i = 0; i < world.EnemyCount; ++i)
        if (EnemyContact[static_cast<size_t>(i)]) RepelCar(*world.EnemyCars[static_cast<size_t>(i)], false);

    TPlayer* player = world.Player;
    if (player == nullptr) return;
    if (NearEnough(*player)) PlayerContact = QuadsOverlap(Corners, player->Corners);
    if (PlayerContact) RepelCar(*player, true);
}

void TRoadRock::RepelCar(TCar& car, bool isPlayer) {
    // The travel direction; a car at rest has none, so it is only pushed out, not turned.
    const TPoint d = car.Speed != 0 ? Along(car.Direction) : TPoint{0, 0};
    const TPoint carCentre = car.Centre();
    const TPoint rockCentre = SpriteCentre(*this);
    // Coincident centres give no way out; leave the car alone rather than guess one.
    if (carCentre.X == rockCentre.X && carCentre.Y == rockCentre.Y) return;
    const TPoint t = UnitVector(carCentre, rockCentre);

    const TPoint push = ContactPush(d, t);
    if (isPlayer) {
        ShiftWorld(game_, world_, push.X, push.Y);
    } else {
        car.X = static_cast<float>(car.X - push.X);
        car.Y = static_cast<float>(car.Y - push.Y);
    }

    const double dot = t.X * d.X + t.Y * d.Y;  // > 0: heading into the obstacle
    const double cross = t.X * d.Y - t.Y * d.X;
    if (cross == 0) return;
    // Turn towards the nearer direction square to the line between the centres.
    const double turn = (2 - cross * 2) * 2;
    const bool towards = dot > 0;
    const double sign = (towards == (cross > 0)) ? 1.0 : -1.0;
    car.Direction += sign * turn;
    car.Heading += sign * turn;
    car.Speed *= towards ? (0.5 - dot) / 2 + 0.7 : (dot + 0.5) / 2 + 0.7;
}

void TRoadRock::WarnComputerCars() {
    RaceWorld& world = world_;
    for (int i = 0; i < world.EnemyCount; ++i) {
        TEnemyCar& car = *world.EnemyCars[static_cast<size_t>(i)];
        if (!NearEnough(car)) continue;
        for (size_t p = 0; p < 2; ++p) {
            TLookAheadPoint& point = car.LookAhead[p];
            if (QuadsOverlap(SquareAround(point.X, point.Y, kLookAheadHalf), Corners)) point.Blocked = true;
        }
    }
}

}  // namespace zb
