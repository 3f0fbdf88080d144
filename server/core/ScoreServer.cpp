/*
 * Answers the score server's HTTP requests. Handle routes each GET, by path and parameters, to the
 * leaderboard page, to the handshake that hands out a token, or to the submission that spends a
 * token and stores a score. Handshakes and submissions each pass their own per-address rate
 * limiter first, then work through the shared store. Any storage exception becomes a logged 503.
 * Handshakes also sweep expired tokens, at most once per kTokenSweepSeconds; an atomic deadline
 * keeps concurrent handlers from sweeping together.
 */
#include "ScoreServer.h"

#include <iostream>
#include <mutex>

#include "LeaderboardPage.h"
#include "RandomToken.h"
#include "shell/Codec.h"

namespace zb::server {
namespace {

// An honest record is a few hundred letters.
constexpr size_t kMaxEncodedRecord = 1024;
// Minimum gap between two sweeps of expired tokens, in seconds.
constexpr int64_t kTokenSweepSeconds = 60;

// A 429 refusal that carries the limiter's wait, in whole seconds, in the response's retry field.
HttpResponse TooMany(int retryAfterSeconds) {
    HttpResponse response = Refused(429, "too many requests");
    response.retryAfterSeconds = retryAfterSeconds;
    return response;
}

// Wall-clock seconds since the epoch, the unit in which token expiries and score times are stored.
// The rate limiters use the steady clock instead.
int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The default log. The static mutex stops lines written by concurrent handler threads from
// interleaving.
void LogToStandardError(const std::string& message) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::cerr << "zorbeline-server: " << message << std::endl;
}

}  // namespace

// Members are built in declaration order, so store_ exists before the leaderboard builder and the
// listener capture this. The builder asks the store for options_.leaderboardSize leaders each time
// the cache rebuilds the page.
ScoreServer::ScoreServer(const ServerOptions& options)
    : options_(options),
      store_(OpenScoreStore(options.database)),
      handshakes_(options.handshakesPerMinute),
      submissions_(options.submissionsPerMinute),
      leaderboard_([this] { return LeaderboardPage(store_->Leaders(options_.leaderboardSize)); },
                   options.leaderboardPeriod),
      listener_(options.listener, [this](const HttpRequest& request) { return Handle(request); }) {
    // Filled in on the copy, so every later options_.log call has a target.
    if (!options_.log) options_.log = LogToStandardError;
}

// Checks run in order: method, path, program name, then which parameter is present. A request
// carrying both version and hs is treated as a handshake.
HttpResponse ScoreServer::Handle(const HttpRequest& request) {
    if (request.method != "GET") return Refused(405, "only GET");
    if (request.path == "/") return Leaderboard();
    if (request.path != "/cgi/version.pl") return Refused(404, "not found");
    if (request.Param("prg") != "Zorbeline") return Refused(400, "unknown program");
    if (request.HasParam("version")) return Handshake(request);
    if (request.HasParam("hs")) return Submit(request);
    return Refused(400, "unknown request");
}

HttpResponse ScoreServer::Handshake(const HttpRequest& request) {
    // A nonzero result is the wait in seconds for this address, which is over its allowance.
    if (const int wait = handshakes_.Take(request.client, RateLimiter::Clock::now())) return TooMany(wait);
    const int64_t now = UnixNow();
    const std::string token = RandomToken();
    try {
        // Sweeps before adding the token, so a failing sweep also refuses the handshake.
        DropExpiredTokensNow(now);
        // The token expires tokenLifetime seconds from now, e.g. now + 300 with the default. The
        // store then keeps only this client's newest tokensPerClient tokens.
        store_->AddToken({token, request.client, now + options_.tokenLifetime.count()}, options_.tokensPerClient);
    } catch (const std::exception& e) {
        options_.log("cannot keep a token for " + request.client + ": " + e.what());
        return Refused(503, "storage unavailable");
    }
    // The game takes the fifth field as its token; the trailing "|" ends it cleanly.
    return {200, "text/plain", "OK|Zorbeline|1|scores|" + token + "|", {}};
}

HttpResponse ScoreServer::Submit(const HttpRequest& request) {
    if (const int wait = submissions_.Take(request.client, RateLimiter::Clock::now())) return TooMany(wait);
    const std::string encoded = request.Param("inf");
    // Length is checked before anything is decoded. Then every character must belong to
    // CodeAlphabet, so only bounded, well-formed text reaches DecodeLine.
    if (encoded.size() > kMaxEncodedRecord) return Refused(413, "record too long");
    if (encoded.empty() || encoded.find_first_not_of(CodeAlphabet) != std::string::npos)
        return Refused(400, "malformed record");

    const auto parsed = ParseSubmission(DecodeLine(encoded), options_.rules);
    if (const auto* reason = std::get_if<std::string>(&parsed)) return Refused(400, *reason);
    const Submission& submission = std::get<Submission>(parsed);
    const int64_t now = UnixNow();
    try {
        // The token is checked only after the record parses. A stale token is spent as well, and a
        // refused token stores nothing.
        if (!store_->RedeemToken(submission.token, now)) return Refused(403, "bad token");
        store_->AddScore({submission.name, submission.score, submission.addText, now});
    } catch (const std::exception& e) {
        options_.log("score " + std::to_string(submission.score) + " of \"" + submission.name + "\" from " +
                     request.client + " not stored: " + e.what());
        return Refused(503, "storage unavailable");
    }
    return {200, "text/plain", "OK", {}};
}

HttpResponse ScoreServer::Leaderboard() {
    try {
        // The cache decides whether the page needs rebuilding, so a failing rebuild surfaces here
        // as an exception.
        return {200, "text/html; charset=utf-8", *leaderboard_.Page(LeaderboardCache::Clock::now()), {}};
    } catch (const std::exception& e) {
        options_.log(std::string("cannot read the leaderboard: ") + e.what());
        return Refused(503, "storage unavailable");
    }
}

// Expired tokens of clients that never came back go about once a minute.
void ScoreServer::DropExpiredTokensNow(int64_t now) {
    // The compare-exchange lets exactly one of the threads that read the same due time move it
    // forward; the others return without sweeping. With due at 0 initially, the first handshake
    // sweeps and sets the next sweep 60 seconds later.
    int64_t due = nextTokenSweep_.load();
    if (now < due || !nextTokenSweep_.compare_exchange_strong(due, now + kTokenSweepSeconds)) return;
    store_->DropExpiredTokens(now);
}

}  // namespace zb::server
