/*
 * Builds the scenery behind the menu pages: three corner lights, the demonstration race and the
 * scrolling text. The lights and the text are created inside a SpriteGroupScope, so they belong to
 * group_. The destructor ends the race first, then kills group_ and purges dead sprites, which
 * removes the lights and the text with it.
 */
#include "menus/MenuBackground.h"

#include "actors/TLight.h"
#include "actors/TRunningString.h"
#include "race/RaceSession.h"
#include "shell/Game.h"

namespace zb {

namespace {

struct LightPlace {
    int kind;
    double x, y;
};
constexpr std::array<LightPlace, 3> kMenuLights = {{{0, 728, 4}, {1, -8, 565}, {1, 748, 565}}};

}  // namespace

MenuBackground::MenuBackground(Game& game, bool& demoRefusalTold) : game_(game), group_(game.OmegaSprite1.NewGroup()) {
    SpriteEngine& engine = game.OmegaSprite1;
    {
        // The scope closes before the race starts, so the race is started outside it; a second
        // scope below adds the text to the same group.
        SpriteGroupScope scope(engine, group_);
        for (size_t i = 0; i < kMenuLights.size(); ++i) {
            const LightPlace& l = kMenuLights[i];
            Lights[i] = engine.Create<TLight>(game, l.x, l.y, l.kind);
        }
    }
    demonstration_ = RaceSession::StartDemonstration(game, demoRefusalTold);
    SpriteGroupScope scope(engine, group_);
    RunningString = engine.Create<TRunningString>(game);
}

MenuBackground::~MenuBackground() {
    // The race ends before the group's sprites are killed and purged.
    demonstration_.reset();
    game_.OmegaSprite1.KillGroup(group_);
    game_.OmegaSprite1.PurgeDead();
}

}  // namespace zb
