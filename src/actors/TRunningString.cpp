/*
 * Builds a scrolling message from the player's name, score, target and unlock counts, followed by
 * the fixed credits, and exposes its first kWindowLength characters as Window. Each frame Move
 * checks ScrollTimer against Step, which is derived from the width of the character that last
 * left. When it moves, it rotates the first character to the end, so wide letters stay longer than
 * narrow ones.
 */
#include "actors/TRunningString.h"

#include <algorithm>
#include <cmath>

#include "shell/Game.h"

namespace zb {

namespace {

constexpr std::string_view kCredits =
    "                   "                                    // 19 blanks
    "Copyright (c) 2006 Zorbeline team. All rights reserved."
    "                          "                             // 26 blanks
    "Enjoy! ";
// The check keeps the padding counts noted beside the literal in step with its real length.
static_assert(kCredits.size() == 107);

constexpr int kFramesPerW = 9;

}  // namespace

std::string_view TRunningString::Credits() { return kCredits; }

TRunningString::TRunningString(SpriteEngine& engine, Game& game) : Sprite(engine), game_(game) {
    // The message starts with a full window of blanks, so the first view is empty and the text
    // enters from the right.
    std::string text(kWindowLength, ' ');
    text += "Hello, ";
    text += game.PlayerName;
    text += "!         Your score is  ";
    text += std::to_string(game.Score);
    text += "           Target score is:  ";
    text += std::to_string(game.TargetScore);
    text += "           Cars avaible: ";
    text += std::to_string(game.CarsUnlocked);
    text += "           Tracks avaible: ";
    text += std::to_string(game.TracksUnlocked);
    text += kCredits;
    SetText(std::move(text));
    WidthOfW = game.canvas().textWidth(game.OmegaFont2, "W");
    // The width of a blank sets the first pace, before any character has moved.
    LastCharWidth = game.canvas().textWidth(game.OmegaFont2, " ");
    ScrollTimer = 0;
}

void TRunningString::SetText(std::string text) {
    Text = std::move(text);
    Window = Text.substr(0, kWindowLength);
}

// Frames until the next character leaves: nine per width of a "W", never fewer than one,
// so a missing font (zero widths) cannot stall or divide by zero.
int TRunningString::Step() const {
    if (WidthOfW <= 0) return 1;
    // For example, with a W 12 px wide and a 4 px character just gone, 9 * 4 / 12 gives 3 frames.
    const double frames = std::nearbyint(kFramesPerW * static_cast<double>(LastCharWidth) / WidthOfW);
    return std::max(1, static_cast<int>(frames));
}

void TRunningString::Move() {
    // ScrollTimer is 0 on the first frame, so the first move happens at once. After each move it
    // is reset to 0 and then incremented, so with Step 3 the next move comes when it reaches 3.
    if (ScrollTimer % Step() == 0 && !Text.empty()) {
        const char moved = Text.front();
        std::rotate(Text.begin(), Text.begin() + 1, Text.end());
        Window = Text.substr(0, kWindowLength);
        LastCharWidth = game_.canvas().textWidth(game_.OmegaFont2, std::string_view(&moved, 1));
        ScrollTimer = 0;
    }
    ++ScrollTimer;
}

}  // namespace zb
