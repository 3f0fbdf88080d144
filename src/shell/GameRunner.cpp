/*
 * Routes window events and scripted input into the game: keys go to the form handlers, mouse and
 * text go to the GUI, and pad inputs go to the pad table and, through PadKeys, to page keys. Each
 * frame first delivers pending clicks and page changes, then runs the race clock ticks the frame
 * is owed, then the game's frame timer.
 */
#include "shell/GameRunner.h"

#include "platform/FrameRate.h"
#include "platform/NullPlatform.h"
#include "shell/FormEvents.h"
#include "shell/Game.h"
#include "shell/Screen.h"

namespace zb {

namespace {

// Without a score exchange object there is no exchange; only a busy exchange blocks the page's
// clicks.
bool SendingScore(const Game& game) { return game.scoreSending && game.scoreSending->Busy(); }

}  // namespace

GameRunner::GameRunner(Game& game, HeadlessWindow* pointer) : game_(game), pointer_(pointer) {}

void GameRunner::KeyDown(int key) { FormKeyDown(game_, key); }
void GameRunner::KeyUp(int key) { FormKeyUp(game_, key); }

namespace {

bool ValidPadInput(int input) { return input > pad::None && input < pad::Count; }

}  // namespace

// Every pad input goes into the pad table; on a screen that does not read the pad itself it
// also presses its page key.
void GameRunner::PadDown(int input) {
    if (!ValidPadInput(input)) return;
    game_.comfort.pad.Down[static_cast<size_t>(input)] = true;
    const Screen* screen = game_.screens.Current();
    // Key 0 makes PadKeys ignore the press, so a screen that reads the pad sees only the table,
    // and the matching up finds no key held.
    const int key = screen && screen->ReadsPad() ? 0 : PadPageKey(input);
    padKeys_.down(input, key, [this](int k) { KeyDown(k); });
}

void GameRunner::PadUp(int input) {
    if (!ValidPadInput(input)) return;
    PadTable& pad = game_.comfort.pad;
    pad.Down[static_cast<size_t>(input)] = false;
    pad.Released[static_cast<size_t>(input)] = true;
    // Releases the key recorded at the press, not the one the current screen would map, so a
    // screen change between press and release leaves no key stuck.
    padKeys_.up(input, [this](int key) { KeyUp(key); });
}

void GameRunner::PadsAttached(int count) { game_.comfort.pad.Connected = count; }

void GameRunner::FocusLost() {
    if (Screen* screen = game_.screens.Current()) screen->FocusLost();
}

void GameRunner::PressKey(int key) {
    KeyDown(key);
    KeyUp(key);
}

void GameRunner::PressPad(int input) {
    PadDown(input);
    PadUp(input);
}

void GameRunner::TextInput(char c) { game_.OmegaGUI1.TextInput(c); }

void GameRunner::TypeText(std::string_view text) {
    for (char c : text) TextInput(c);
}

void GameRunner::CloseRequested() { game_.window().close(); }

void GameRunner::MouseMove(int x, int y) {
    if (pointer_) pointer_->mouse = Point{x, y};
    game_.OmegaGUI1.MouseMove(x, y);
}

void GameRunner::MouseDown(int x, int y) {
    MouseMove(x, y);
    // The page under the score notice takes no clicks until the exchange has ended.
    if (!SendingScore(game_)) game_.OmegaGUI1.MouseDown(x, y);
}

void GameRunner::MouseUp(int x, int y) {
    MouseMove(x, y);
    if (!SendingScore(game_)) game_.OmegaGUI1.MouseUp(x, y);
}

void GameRunner::Click(int x, int y) {
    MouseDown(x, y);
    MouseUp(x, y);
}

void GameRunner::DeliverClicks() {
    game_.OmegaGUI1.DeliverClicks();
    // A page a click asked for comes before the frame.
    game_.screens.ApplyChange();
}

void GameRunner::Frame() {
    DeliverClicks();
    // A click can close the window, and then no tick or frame runs.
    if (Closed()) return;
    // 100 ticks per 90 frames, spread evenly.
    tickRemainder_ += kRaceTicksPerSecond;
    // With 100 ticks and 90 frames a second, the remainder grows by 10 each frame: eight frames
    // give one tick each, and the ninth reaches 180, giving two and leaving 0, so nine frames give
    // ten ticks.
    const int ticks = tickRemainder_ / kFramesPerSecond;
    tickRemainder_ %= kFramesPerSecond;
    for (int i = 0; i < ticks; ++i) RaceTick();
    OmegaTimer1Timer(game_);
}

void GameRunner::PlayFrame() {
    DeliverClicks();
    if (!Closed()) OmegaTimer1Timer(game_);
}

void GameRunner::RaceTick() {
    // A disabled clock neither calls back nor counts; an enabled one counts even when no callback
    // is set.
    if (!game_.RaceTimerEnabled) return;
    if (game_.RaceTimerTick) game_.RaceTimerTick();
    ++raceTicks_;
}

int GameRunner::Step(int frames) {
    int run = 0;
    // Closed is checked before each frame, so the count falls short when a frame closed the
    // window.
    for (; run < frames && !Closed(); ++run) Frame();
    return run;
}

bool GameRunner::Closed() const { return game_.window().closeRequested(); }

}  // namespace zb
