#pragma once
// The score server: "/cgi/version.pl?version&prg=Zorbeline" hands out a token,
// "/cgi/version.pl?hs&prg=Zorbeline&inf=<encoded record>" takes a score, "/" shows the
// leaderboard.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#include "ScoreStore.h"
#include "Submission.h"
#include "TokenBook.h"

namespace zb::server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8642;  // 0 picks a free port
    std::filesystem::path database = "zorbeline-scores.db";
    SubmissionRules rules;
    std::chrono::seconds tokenLifetime{300};
    size_t maxOpenTokens = 10000;
    int leaderboardSize = 100;
};

class ScoreServer {
public:
    // Opens the database; throws std::runtime_error when it cannot.
    explicit ScoreServer(const ServerOptions& options);

    // Binds the listening socket and returns its port; throws when the address is taken.
    int Bind();
    // Serves until Stop; call after Bind.
    void Run();
    // From any thread, before or while Run runs: Run returns (or never starts serving).
    void Stop();

    ScoreStore& Store() { return store_; }

private:
    void Route();
    void Handshake(httplib::Response& res);
    void Submit(const httplib::Request& req, httplib::Response& res);

    ServerOptions options_;
    ScoreStore store_;
    TokenBook tokens_;
    httplib::Server http_;
    std::atomic<bool> runEntered_{false}, runExited_{false}, stopRequested_{false};
};

}  // namespace zb::server
