#include "online/SendScore.h"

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
    if (!handshake.ok || !HandshakeAccepted(handshake.body)) return ScoreExchangeResult::HandshakeFailed;

    const std::string record = BuildScoreRecord(submission, settings.key, HandshakeToken(handshake.body));
    const HttpReply submitted = http.Get(SubmissionAddress(settings, EncodeLine(record)), stop);
    return submitted.ok ? ScoreExchangeResult::Submitted : ScoreExchangeResult::SubmissionFailed;
}

bool SendScore(Game& game, const OnlineSettings& settings, std::unique_ptr<HttpClient> http) {
    // The worker gets copies: the game's own values may change while it waits.
    auto exchange = [settings, name = game.PlayerName, score = game.Score, addText = game.AddText,
                     client = std::shared_ptr<HttpClient>(std::move(http))](std::stop_token stop) {
        return ExchangeScore(*client, settings, ScoreSubmission{name, score, addText}, std::move(stop));
    };
    return game.scoreSending.Start(std::move(exchange));
}

bool SendScore(Game& game) {
    const OnlineSettings settings;
    return SendScore(game, settings, std::make_unique<CurlHttpClient>(settings.connectTimeout, settings.totalTimeout));
}

bool SendingScoreFrame(Game& game) {
    ScoreSending& sending = game.scoreSending;
    if (!sending.Busy()) return false;
    if (const auto outcome = sending.TakeOutcome()) {
        if (*outcome == ScoreExchangeResult::HandshakeFailed) game.window().messageBox(kCannotConnect);
        return false;
    }
    DrawSendingNotice(game, sending.noticeFrames++);
    return true;
}

}  // namespace zb
