#include "race/RaceSession.h"

#include "actors/TBegArrows.h"
#include "race/RaceClock.h"
#include "race/RaceSetUp.h"
#include "race/TimeTrial.h"
#include "shell/Game.h"

namespace zb {

RaceSession::RaceSession(Game& game, Kind kind) : game_(game), kind_(kind), group_(game.OmegaSprite1.NewGroup()) {}

std::unique_ptr<RaceSession> RaceSession::StartRace(Game& game) {
    std::unique_ptr<RaceSession> session(new RaceSession(game, Kind::Race));
    SpriteEngine& engine = game.OmegaSprite1;
    SpriteGroupScope scope(engine, session->group_);
    RaceWorld& world = session->world_;
    if (!SetUpRace(game, world)) return nullptr;
    game.RaceTimerTick = [&world] { RaceTimerTimer(world); };
    world.BegArrows = engine.Create<TBegArrows>(game, kPlayerScreenX, kPlayerScreenY);
    if (game.catalogue.Mode == RaceMode::TimeTrial) session->timeTrial_ = std::make_unique<TimeTrial>(game, world);
    return session;
}

std::unique_ptr<RaceSession> RaceSession::StartDemonstration(Game& game, bool& refusalTold) {
    std::unique_ptr<RaceSession> session(new RaceSession(game, Kind::Demonstration));
    SpriteGroupScope scope(game.OmegaSprite1, session->group_);
    if (!SetUpDemoRace(game, session->world_, refusalTold)) return nullptr;
    return session;
}

RaceSession::~RaceSession() {
    if (kind_ == Kind::Race) sounds_.Silence(game_);
    timeTrial_.reset();
    if (kind_ == Kind::Race) game_.RaceTimerTick = nullptr;
    game_.OmegaSprite1.KillGroup(group_);
    game_.OmegaSprite1.PurgeDead();
}

void RaceSession::MoveWorld() {
    // The engine moves the sprites in ascending Z order, ties in the order they were made, and
    // that order is a rule of the race: road and paint (Z 20, 29), obstacles (30) and check
    // lines (31) act on the cars where the last frame left them; then the cars (50), the
    // player's first as it was made first; then the ground probes (52) and the finish line (60).
    // Changing a sprite's Z for its looks changes how the race runs.
    SpriteGroupScope scope(game_.OmegaSprite1, group_);
    game_.OmegaSprite1.MoveAll();
    if (kind_ == Kind::Race) sounds_.Frame(game_, world_);
}

void RaceSession::AfterFrame() {
    if (timeTrial_) timeTrial_->AfterFrame();
}

void RaceSession::DrawOverlay(Canvas& canvas) const {
    if (timeTrial_) timeTrial_->DrawGap(canvas);
}

void RaceSession::Finish() {
    if (timeTrial_) timeTrial_->SaveGhost();
}

}  // namespace zb
