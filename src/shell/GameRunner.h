#pragma once
// Drives the game one frame at a time: the window's events go in between frames, GUI clicks
// are delivered before each frame, and the race clock ticks from the time a frame stands for.
// The program's main loop and the headless tests both step the game through here.
#include <string_view>

#include "platform/InputSink.h"
#include "shell/PadKeys.h"

namespace zb {

struct Game;
class HeadlessWindow;

class GameRunner : public InputSink {
public:
    // `pointer`, when given, is moved along with the mouse events (headless runs).
    explicit GameRunner(Game& game, HeadlessWindow* pointer = nullptr);

    // Window events.
    void KeyDown(int key) override;
    void KeyUp(int key) override;
    void PadDown(int input) override;
    void PadUp(int input) override;
    void PadsAttached(int count) override;
    void TextInput(char c) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y) override;
    void MouseUp(int x, int y) override;
    // The window's close button ends the game without saving anything.
    void CloseRequested() override;
    // The screen shown decides (the race pauses, the pages go on).
    void FocusLost() override;

    // Scripted input for headless runs.
    void PressKey(int key);  // down, then up
    void TypeText(std::string_view text);
    void Click(int x, int y);  // move, press and release at one point
    void PressPad(int input);  // down, then up

    // One frame of simulated time (1/90 s): clicks, race clock ticks, the frame itself.
    void Frame();
    // For a loop that keeps real time: the clicks and the frame, and one race clock tick.
    void PlayFrame();
    void RaceTick();
    // Up to `frames` frames; stops when the game asks the window to close. Returns the frames run.
    int Step(int frames);

    bool Closed() const;
    long RaceTicks() const { return raceTicks_; }

private:
    void DeliverClicks();

    Game& game_;
    HeadlessWindow* pointer_;
    PadKeys padKeys_;
    int tickRemainder_ = 0;  // race ticks owed, in ninetieths of a tick
    long raceTicks_ = 0;
};

}  // namespace zb
