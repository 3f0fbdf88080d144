#pragma once
// The score server: "/cgi/version.pl?version&prg=Zorbeline" hands out a token,
// "/cgi/version.pl?hs&prg=Zorbeline&inf=<encoded record>" takes a score, "/" shows the
// leaderboard.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "HttpListener.h"
#include "LeaderboardCache.h"
#include "RateLimiter.h"
#include "ScoreStore.h"
#include "Submission.h"

namespace zb::server {

struct ServerOptions {
    ListenerOptions listener;
    // An SQLite database file, or a PostgreSQL URI that several servers share (see OpenScoreStore).
    std::string database = "zorbeline-scores.db";
    SubmissionRules rules;
    std::chrono::seconds tokenLifetime{300};
    int tokensPerClient = 16;      // pending at once; a client's older ones go first
    int handshakesPerMinute = 30;  // per client address; 0 = no limit
    int submissionsPerMinute = 30;
    int leaderboardSize = 100;
    std::chrono::milliseconds leaderboardPeriod{1000};  // the page is rebuilt at most this often
    // Where failures are reported; standard error when empty.
    std::function<void(const std::string&)> log;
};

class ScoreServer {
public:
    // Opens the database; throws std::runtime_error when it cannot.
    explicit ScoreServer(const ServerOptions& options);

    // Binds the listening socket and returns its port; throws when the address is taken.
    int Bind() { return listener_.Bind(); }
    // Serves until Stop; call after Bind.
    void Run() { listener_.Run(); }
    // From any thread, before or while Run runs: Run returns (or never starts serving).
    void Stop() { listener_.Stop(); }

    ScoreStore& Store() { return *store_; }

private:
    HttpResponse Handle(const HttpRequest& request);
    HttpResponse Handshake(const HttpRequest& request);
    HttpResponse Submit(const HttpRequest& request);
    HttpResponse Leaderboard();
    void DropExpiredTokensNow(int64_t now);

    ServerOptions options_;
    std::unique_ptr<ScoreStore> store_;
    RateLimiter handshakes_, submissions_;
    LeaderboardCache leaderboard_;
    std::atomic<int64_t> nextTokenSweep_{0};
    HttpListener listener_;
};

}  // namespace zb::server
