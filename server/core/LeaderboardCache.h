#pragma once
// The leaderboard page, built at most once per period however many read it: while one
// reader rebuilds it, the others get the page before.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace zb::server {

class LeaderboardCache {
public:
    using Clock = std::chrono::steady_clock;

    LeaderboardCache(std::function<std::string()> build, Clock::duration period);

    // Throws what building throws when there is no earlier page to fall back on.
    std::shared_ptr<const std::string> Page(Clock::time_point now);

private:
    std::function<std::string()> build_;
    Clock::duration period_;
    std::mutex mutex_;
    std::condition_variable built_;
    std::shared_ptr<const std::string> page_;
    Clock::time_point builtAt_;
    bool building_ = false;
};

}  // namespace zb::server
