/*
 * Shares one immutable page string among many threads and rebuilds it outside the lock, so readers
 * keep getting the previous page while one thread builds. The building_ flag lets only one build
 * run at a time.
 */
#include "LeaderboardCache.h"

namespace zb::server {

LeaderboardCache::LeaderboardCache(std::function<std::string()> build, Clock::duration period)
    : build_(std::move(build)), period_(period) {}

std::shared_ptr<const std::string> LeaderboardCache::Page(Clock::time_point now) {
    std::unique_lock lock(mutex_);
    if (page_ && (now - builtAt_ < period_ || building_)) return page_;
    if (building_) {
        // Reached only when no page exists yet. If the other build fails as well, this thread then
        // tries to build the page itself.
        built_.wait(lock, [this] { return !building_; });
        if (page_) return page_;
    }
    building_ = true;
    lock.unlock();
    std::shared_ptr<const std::string> fresh;
    try {
        fresh = std::make_shared<const std::string>(build_());
    } catch (...) {
        lock.lock();
        building_ = false;
        built_.notify_all();
        if (page_) return page_;
        throw;
    }
    lock.lock();
    page_ = std::move(fresh);
    builtAt_ = now;
    building_ = false;
    built_.notify_all();
    return page_;
}

}  // namespace zb::server
