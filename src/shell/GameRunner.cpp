#include "shell/GameRunner.h"

#include "platform/NullPlatform.h"
#include "race/RaceClock.h"
#include "shell/FormEvents.h"
#include "shell/Game.h"

namespace zb {

GameRunner::GameRunner(Game& game, HeadlessWindow* pointer) : game_(game), pointer_(pointer) {}

void GameRunner::KeyDown(int key) { FormKeyDown(game_, key); }
void GameRunner::KeyUp(int key) { FormKeyUp(game_, key); }

void GameRunner::PressKey(int key) {
    KeyDown(key);
    KeyUp(key);
}

void GameRunner::TypeText(std::string_view text) {
    for (char c : text) game_.OmegaGUI1.TextInput(c);
}

void GameRunner::MouseMove(int x, int y) {
    if (pointer_) pointer_->mouse = Point{x, y};
    game_.OmegaGUI1.MouseMove(x, y);
}

void GameRunner::MouseDown(int x, int y) {
    MouseMove(x, y);
    game_.OmegaGUI1.MouseDown(x, y);
}

void GameRunner::MouseUp(int x, int y) {
    MouseMove(x, y);
    game_.OmegaGUI1.MouseUp(x, y);
}

void GameRunner::Click(int x, int y) {
    MouseDown(x, y);
    MouseUp(x, y);
}

void GameRunner::Frame() {
    // 100 ticks per 90 frames, spread evenly.
    tickRemainder_ += kRaceTicksPerSecond;
    const int ticks = tickRemainder_ / kFramesPerSecond;
    tickRemainder_ %= kFramesPerSecond;
    FrameWithTicks(ticks);
}

void GameRunner::FrameWithTicks(int raceTicks) {
    game_.OmegaGUI1.DeliverClicks();
    if (Closed()) return;
    TickRaceClock(raceTicks);
    OmegaTimer1Timer(game_);
}

void GameRunner::TickRaceClock(int ticks) {
    for (int i = 0; i < ticks && game_.RaceTimerEnabled; ++i) {
        RaceTimerTimer(game_);
        ++raceTicks_;
    }
}

int GameRunner::Step(int frames) {
    int run = 0;
    for (; run < frames && !Closed(); ++run) Frame();
    return run;
}

bool GameRunner::Closed() const { return game_.window().closeRequested(); }

}  // namespace zb
