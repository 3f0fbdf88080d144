#pragma once
// Holds the current screen, and the race while a page is shown over it, and makes every
// screen change in one place, between frames. A screen or a click handler asks for the next
// screen; the change is made after the frame's own step and after the window's events have
// been delivered: the old screen is left and destroyed, the new one made and entered. The
// first request wins until it has been carried out, so one frame cannot open two pages.
//
// Three kinds of change:
// - a screen that opens over the one below it (the pause, the exit question, the results
//   over the race): the screen below stays alive and frozen, and is drawn under it;
// - back to the screen below: the page over it goes and the screen below runs on, without a
//   new set-up;
// - any other screen: the current one and the one below go (the page over the race first).
#include <memory>
#include <optional>

#include "shell/GameState.h"
#include "shell/Screen.h"

namespace zb {

struct Game;

// How a state's screen takes its place.
enum class ScreenLayer {
    None,       // the value has no screen: asking for it changes nothing
    Replaces,   // the screens shown go before it comes
    OpensOver,  // shown over the screen below, which stays alive and frozen under it
};

// Makes the screen of a state. The one file that knows every screen class implements it.
class ScreenFactory {
public:
    virtual ~ScreenFactory() = default;
    virtual ScreenLayer LayerOf(TGameState state) const = 0;
    // The screen of `state`. `beneath` is the screen it opens over, if it opens over one.
    virtual std::unique_ptr<Screen> Make(TGameState state, Screen* beneath) = 0;
};

class ScreenHolder {
public:
    explicit ScreenHolder(Game& game);
    ~ScreenHolder();
    ScreenHolder(const ScreenHolder&) = delete;
    ScreenHolder& operator=(const ScreenHolder&) = delete;

    void SetFactory(std::unique_ptr<ScreenFactory> factory);

    // Asks for the next screen. Ignored while an earlier request waits.
    void Request(TGameState next);
    bool ChangeRequested() const { return requested_.has_value(); }
    // Carries out the waiting request, and any that the new screen's set-up makes in turn.
    void ApplyChange();
    // Request and ApplyChange in one, for start-up and tools.
    void GoTo(TGameState next);

    // The current screen's frame.
    void Process();

    Screen* Current() const { return current_.get(); }
    // The screen under the current one, while a page is shown over it.
    Screen* Beneath() const { return beneath_.get(); }

    // Leaves and destroys every screen (the program's end).
    void Close();

private:
    void Change(TGameState next);
    void Install(std::unique_ptr<Screen> screen, TGameState state);

    Game& game_;
    std::unique_ptr<ScreenFactory> factory_;
    std::unique_ptr<Screen> current_;
    std::unique_ptr<Screen> beneath_;
    std::optional<TGameState> requested_;
};

}  // namespace zb
