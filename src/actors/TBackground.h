#pragma once
// The grass ground of a race world.
#include "actors/TBackgroundAbstract.h"

namespace zb {

class TBackground : public TBackgroundAbstract {
public:
    TBackground(SpriteEngine& engine, Game& game, RaceWorld& world);
};

}  // namespace zb
