/*
 * Carries out requested state changes through the factory, keeping the shown screen and, while a
 * page is open over it, the screen below. ApplyChange drains requests; Change picks resume,
 * open-over or replace; Install sets the game's state and enters.
 */
#include "shell/ScreenHolder.h"

#include "shell/Game.h"

namespace zb {

ScreenHolder::ScreenHolder(Game& game) : game_(game) {}

ScreenHolder::~ScreenHolder() = default;

void ScreenHolder::SetFactory(std::unique_ptr<ScreenFactory> factory) { factory_ = std::move(factory); }

void ScreenHolder::Request(TGameState next) {
    if (!requested_) requested_ = next;
}

void ScreenHolder::ApplyChange() {
    while (requested_) {
        const TGameState next = *requested_;
        // Cleared before Change, so a request made by the new screen's Enter is stored and run by
        // the next pass of the loop rather than ignored.
        requested_.reset();
        Change(next);
    }
}

void ScreenHolder::GoTo(TGameState next) {
    Request(next);
    ApplyChange();
}

void ScreenHolder::Process() {
    if (current_) current_->Process();
}

void ScreenHolder::Change(TGameState next) {
    if (beneath_ && beneath_->State() == next) {
        if (current_) current_->Leave();
        current_ = std::move(beneath_);
        game_.GameState = next;
        current_->Resume();
        return;
    }
    const ScreenLayer layer = factory_ ? factory_->LayerOf(next) : ScreenLayer::None;
    // With no factory set, LayerOf is taken as None and nothing changes.
    if (layer == ScreenLayer::None) return;
    if (layer == ScreenLayer::OpensOver && current_) {
        if (beneath_) {
            // One page at a time over the screen below: the one shown goes first.
            current_->Leave();
            current_.reset();
        } else {
            // The first page over a screen keeps that screen alive as the one below, without
            // calling its Leave, so it can be resumed later.
            beneath_ = std::move(current_);
        }
        Install(factory_->Make(next, beneath_.get()), next);
        return;
    }
    if (current_) current_->Leave();
    current_.reset();
    if (beneath_) beneath_->Leave();
    beneath_.reset();
    Install(factory_->Make(next, nullptr), next);
}

void ScreenHolder::Install(std::unique_ptr<Screen> screen, TGameState state) {
    current_ = std::move(screen);
    // A null screen from the factory leaves no current screen and the game's state as it was.
    if (!current_) return;
    game_.GameState = state;
    current_->Enter();
}

void ScreenHolder::Close() {
    requested_.reset();
    current_.reset();
    beneath_.reset();
}

}  // namespace zb
