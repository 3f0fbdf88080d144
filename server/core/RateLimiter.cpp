/*
 * Keeps a token bucket per client. Each bucket holds up to perMinute requests and refills
 * continuously at perMinute/60 per second, and a new client starts with a full bucket. Take spends
 * one request or returns the number of seconds to wait.
 */
#include "RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace zb::server {
namespace {

// Above this many clients, those whose bucket has filled up again are forgotten: a full
// bucket and no bucket mean the same.
constexpr size_t kRememberedClients = 10000;

}  // namespace

RateLimiter::RateLimiter(int perMinute) : perMinute_(perMinute) {}

int RateLimiter::Take(const std::string& client, Clock::time_point now) {
    // A limit of zero or less turns limiting off.
    if (perMinute_ <= 0) return 0;
    const double perSecond = perMinute_ / 60.0;
    std::lock_guard lock(mutex_);
    if (buckets_.size() >= kRememberedClients) ForgetRested(now);
    auto [it, added] = buckets_.try_emplace(client, Bucket{static_cast<double>(perMinute_), now});
    Bucket& bucket = it->second;
    const double rested = std::chrono::duration<double>(now - bucket.updated).count();
    bucket.left = std::min<double>(perMinute_, bucket.left + rested * perSecond);
    bucket.updated = now;
    if (bucket.left >= 1) {
        bucket.left -= 1;
        return 0;
    }
    // The wait is the number of seconds until the bucket holds one whole request, rounded up.
    // Example: perMinute 30 refills 0.5 per second, so with 0.2 left the wait is ceil(0.8 / 0.5) =
    // 2.
    return std::max(1, static_cast<int>(std::ceil((1 - bucket.left) / perSecond)));
}

void RateLimiter::ForgetRested(Clock::time_point now) {
    const double perSecond = perMinute_ / 60.0;
    std::erase_if(buckets_, [&](const auto& entry) {
        const double rested = std::chrono::duration<double>(now - entry.second.updated).count();
        return entry.second.left + rested * perSecond >= perMinute_;
    });
}

}  // namespace zb::server
