#pragma once
// The score exchange on a worker thread, so that the game keeps drawing frames while it waits
// for the server. One exchange at a time. The worker sees only what it is given (copies of
// the record and the settings, an HTTP client of its own); the game's thread collects the
// outcome between frames. Quitting does not wait for the server: the exchange is given a stop
// token, and the sender asks it to stop when it is destroyed.
#include <functional>
#include <future>
#include <optional>
#include <stop_token>

namespace zb {

enum class ScoreExchangeResult { HandshakeFailed, Submitted, SubmissionFailed };

class ScoreSending {
public:
    ScoreSending() = default;
    // Asks a running exchange to stop and waits for it to end.
    ~ScoreSending();
    ScoreSending(const ScoreSending&) = delete;
    ScoreSending& operator=(const ScoreSending&) = delete;

    // Runs `exchange` on a worker thread. False, and nothing started, while one is running.
    // The exchange ends soon after its stop token is requested.
    bool Start(std::function<ScoreExchangeResult(std::stop_token)> exchange);
    // From Start until the outcome has been taken.
    bool Busy() const { return running_.valid(); }
    // The outcome once the exchange has ended (Busy no more); nothing while it runs.
    std::optional<ScoreExchangeResult> TakeOutcome();

private:
    std::stop_source stop_;
    std::future<ScoreExchangeResult> running_;
};

}  // namespace zb
