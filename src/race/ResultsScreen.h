#pragma once
// The results page over the finished race: place, time, record, points counted into the
// score, unlocking, then the question whether to send the score.
namespace zb {

struct Game;

void EnterResults(Game& game);
void LeaveResults(Game& game);
void ProcessResults(Game& game);

// The results text up to the current stage.
void DrawResults(Game& game);

// Button handlers: "bro_next", then "b_no1" or "b_yes1".
void ResultsNext(Game& game);
void ResultsNoSend(Game& game);
void ResultsSend(Game& game);

}  // namespace zb
