#pragma once
// The score exchange as the frame loop and the pages see it. The sending itself is online/'s
// (ScoreSender), given to the game where the screens are registered; a game without one
// (most tests) sends nothing.
namespace zb {

struct Game;

class ScoreService {
public:
    virtual ~ScoreService() = default;

    // Starts sending the player's name, score and free text; from the next frame the game
    // shows "Sending score..." until it has ended. False, and nothing started, while an
    // exchange runs.
    virtual bool Send(Game& game) = 0;
    // From Send until the outcome has been taken: the page under the notice takes no clicks.
    virtual bool Busy() const = 0;
    // The frame loop's part while an exchange runs: draws the page as it stands under the
    // notice and returns true (the screen's own frame is left out). Once the exchange has
    // ended, shows its outcome and returns false, as it does when nothing is sent.
    virtual bool Frame(Game& game) = 0;
};

}  // namespace zb
