#pragma once
// Reports the player's name and score to the score server: a handshake that hands out a
// token, then the encoded record in the query of a second GET.
#include "online/HttpClient.h"
#include "online/OnlineSettings.h"
#include "online/ScoreRecord.h"

namespace zb {

struct Game;

enum class ScoreExchangeResult { HandshakeFailed, Submitted, SubmissionFailed };

// The two requests, nothing on screen.
ScoreExchangeResult ExchangeScore(HttpClient& http, const OnlineSettings& settings,
                                  const ScoreSubmission& submission);

// Shows "Sending score..." for the wait, then exchanges the player's name, score and free
// text; a failed handshake ends in the "Can't connect to server!" box, a failed submission
// goes unmentioned.
void SendScore(Game& game, const OnlineSettings& settings, HttpClient& http);
void SendScore(Game& game);

}  // namespace zb
