#include "online/ScoreSending.h"

#include <chrono>

namespace zb {

bool ScoreSending::Start(std::function<ScoreExchangeResult()> exchange) {
    if (Busy()) return false;
    noticeFrames = 0;
    running_ = std::async(std::launch::async, std::move(exchange));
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
