/*
 * Runs the score exchange as two GETs: a handshake whose reply carries the token, then the encoded
 * record in the query. ScoreSender hands the exchange, with copied values and a client of its own,
 * to a ScoreSending worker. Each game frame then either draws the notice or collects the outcome,
 * which ends Busy.
 */
#include "online/SendScore.h"

#include <memory>
#include <utility>

#include "online/CurlHttpClient.h"
#include "online/SendingNotice.h"
#include "shell/Codec.h"
#include "shell/Game.h"

namespace zb {
namespace {

std::string HandshakeAddress(const OnlineSettings& settings) {
    return settings.scoreServer + "/cgi/version.pl?version&prg=Zorbeline";
}

std::string SubmissionAddress(const OnlineSettings& settings, std::string_view encodedRecord) {
    return settings.scoreServer + "/cgi/version.pl?hs&prg=Zorbeline&inf=" + std::string(encodedRecord);
}

constexpr const char* kCannotConnect = "Can't connect to server!";

}  // namespace

ScoreExchangeResult ExchangeScore(HttpClient& http, const OnlineSettings& settings,
                                  const ScoreSubmission& submission, std::stop_token stop) {
    const HttpReply handshake = http.Get(HandshakeAddress(settings), stop);
    // A request that fails or is stopped gives ok false, so it lands here, as does a reply not
    // beginning with "OK"; no record is built then.
    if (!handshake.ok || !HandshakeAccepted(handshake.body)) return ScoreExchangeResult::HandshakeFailed;

    const std::string record = BuildScoreRecord(submission, settings.key, HandshakeToken(handshake.body));
    // Both requests go through the same client, and Send makes a new client for each exchange.
    const HttpReply submitted = http.Get(SubmissionAddress(settings, EncodeLine(record)), stop);
    return submitted.ok ? ScoreExchangeResult::Submitted : ScoreExchangeResult::SubmissionFailed;
}

ScoreSender::ScoreSender(OnlineSettings settings) : settings_(std::move(settings)) {}

bool ScoreSender::Send(Game& game) {
    // The worker gets copies: the game's own values may change while it waits.
    auto exchange = [settings = settings_, name = game.PlayerName, score = game.Score, addText = game.AddText,
                     client = std::make_shared<CurlHttpClient>(settings_.connectTimeout, settings_.totalTimeout)](
                        std::stop_token stop) {
        // The client is held by a shared_ptr so the lambda stays copyable, as std::function needs.
        return ExchangeScore(*client, settings, ScoreSubmission{name, score, addText}, std::move(stop));
    };
    if (!sending_.Start(std::move(exchange))) return false;
    noticeFrames_ = 0;
    return true;
}

bool ScoreSender::Frame(Game& game) {
    if (!sending_.Busy()) return false;
    // Taking the outcome empties the future, so Busy turns false and the next Frame returns false
    // at once.
    if (const auto outcome = sending_.TakeOutcome()) {
        if (*outcome == ScoreExchangeResult::HandshakeFailed) game.window().messageBox(kCannotConnect);
        return false;
    }
    // The count starts at zero in Send and drives the sweep of the notice's bar.
    DrawSendingNotice(game, noticeFrames_++);
    return true;
}

}  // namespace zb
