#include "online/ScoreSending.h"

#include <chrono>

namespace zb {

ScoreSending::~ScoreSending() {
    stop_.request_stop();
    // running_'s destructor then waits for the worker, which the stop ends at once.
}

bool ScoreSending::Start(std::function<ScoreExchangeResult(std::stop_token)> exchange) {
    if (Busy()) return false;
    stop_ = std::stop_source();
    running_ = std::async(std::launch::async, std::move(exchange), stop_.get_token());
    return true;
}

std::optional<ScoreExchangeResult> ScoreSending::TakeOutcome() {
    if (!Busy() || running_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    try {
        return running_.get();
    } catch (const std::exception&) {
        // Whatever broke the exchange, the player learns what a failed handshake tells.
        return ScoreExchangeResult::HandshakeFailed;
    }
}

}  // namespace zb
