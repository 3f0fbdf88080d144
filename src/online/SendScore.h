#pragma once
// Reports the player's name and score to the score server: a handshake that hands out a
// token, then the encoded record in the query of a second GET.

#include "online/HttpClient.h"
#include "online/OnlineSettings.h"
#include "online/ScoreRecord.h"
#include "online/ScoreSending.h"
#include "shell/ScoreService.h"

namespace zb {

// The two requests, nothing on screen; a stop requested on `stop` ends them at once.
ScoreExchangeResult ExchangeScore(HttpClient& http, const OnlineSettings& settings,
                                  const ScoreSubmission& submission, std::stop_token stop = {});

// The game's score sending: the exchange on a worker thread with the game's own HTTP client,
// the "Sending score..." notice while it runs, and its outcome (a failed handshake ends in the
// "Can't connect to server!" box, a failed submission goes unmentioned).
class ScoreSender final : public ScoreService {
public:
    explicit ScoreSender(OnlineSettings settings = {});

    bool Send(Game& game) override;
    bool Busy() const override { return sending_.Busy(); }
    bool Frame(Game& game) override;

private:
    OnlineSettings settings_;
    ScoreSending sending_;
    int noticeFrames_ = 0;  // frames the notice has been shown for this exchange
};

}  // namespace zb
