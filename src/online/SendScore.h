#pragma once
// Reports the player's name and score to the score server: a handshake that hands out a
// token, then the encoded record in the query of a second GET.
#include <memory>

#include "online/HttpClient.h"
#include "online/OnlineSettings.h"
#include "online/ScoreRecord.h"
#include "online/ScoreSending.h"

namespace zb {

struct Game;

// The two requests, nothing on screen; a stop requested on `stop` ends them at once.
ScoreExchangeResult ExchangeScore(HttpClient& http, const OnlineSettings& settings,
                                  const ScoreSubmission& submission, std::stop_token stop = {});

// Starts exchanging the player's name, score and free text on a worker thread, with the
// client given; from the next frame the game shows "Sending score..." until it has ended.
// While an exchange runs a second one is not started (false).
bool SendScore(Game& game, const OnlineSettings& settings, std::unique_ptr<HttpClient> http);
bool SendScore(Game& game);

// The frame loop's part while an exchange runs: draws the page as it stands under the
// animated notice and returns true (the screen's own frame is left out). Once the exchange
// has ended, shows its outcome (a failed handshake ends in the "Can't connect to server!" box,
// a failed submission goes unmentioned) and returns false, as it does when nothing is sent.
bool SendingScoreFrame(Game& game);

}  // namespace zb
