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

}  // namespace

ScoreExchangeResult ExchangeScore(HttpClient& http, const OnlineSettings& settings,
                                  const ScoreSubmission& submission) {
    const HttpReply handshake = http.Get(HandshakeAddress(settings));
    if (!handshake.ok || !HandshakeAccepted(handshake.body)) return ScoreExchangeResult::HandshakeFailed;

    const std::string record = BuildScoreRecord(submission, settings.key, HandshakeToken(handshake.body));
    const HttpReply submitted = http.Get(SubmissionAddress(settings, EncodeLine(record)));
    return submitted.ok ? ScoreExchangeResult::Submitted : ScoreExchangeResult::SubmissionFailed;
}

void SendScore(Game& game, const OnlineSettings& settings, HttpClient& http) {
    DrawSendingNotice(game);
    const ScoreSubmission submission{game.PlayerName, game.Score, game.AddText};
    if (ExchangeScore(http, settings, submission) == ScoreExchangeResult::HandshakeFailed)
        game.window().messageBox("Can't connect to server!");
}

void SendScore(Game& game) {
    const OnlineSettings settings;
    CurlHttpClient http(settings.connectTimeout, settings.totalTimeout);
    SendScore(game, settings, http);
}

}  // namespace zb
