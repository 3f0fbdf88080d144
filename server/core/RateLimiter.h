#pragma once
// Requests per client address and minute, as a bucket that refills steadily: a client may
// spend a minute's worth at once after a quiet spell, then one at a time as they come back.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zb::server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // 0 lets everything through.
    explicit RateLimiter(int perMinute);

    // 0 when the request may go ahead (and it is counted); else the whole seconds until one may.
    int Take(const std::string& client, Clock::time_point now);

private:
    struct Bucket {
        double left = 0;
        Clock::time_point updated;
    };
    void ForgetRested(Clock::time_point now);

    int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace zb::server
