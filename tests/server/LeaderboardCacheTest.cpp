/*
 * Checks `LeaderboardCache`, which keeps the page its builder made and rebuilds it only once the
 * period has passed.
 */
#include "core/LeaderboardCache.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zb::server {
namespace {

using namespace std::chrono_literals;

TEST(LeaderboardCache, RebuildsAtMostOncePerPeriodAndKeepsThePageWhenBuildingFails) {
    int builds = 0;
    bool failing = false;
    LeaderboardCache cache(
        [&] {
            if (failing) throw std::runtime_error("database gone");
            return "page " + std::to_string(++builds);
        },
        1s);
    const auto t0 = LeaderboardCache::Clock::now();
    EXPECT_EQ(*cache.Page(t0), "page 1");
    EXPECT_EQ(*cache.Page(t0 + 999ms), "page 1");
    // A request exactly one period after the last build triggers a rebuild. At 999 ms the cached
    // page is still returned.
    EXPECT_EQ(*cache.Page(t0 + 1s), "page 2");
    failing = true;
    // When the builder throws, the cache keeps returning the last page it built.
    EXPECT_EQ(*cache.Page(t0 + 3s), "page 2") << "the last good page while the database fails";

    LeaderboardCache empty([]() -> std::string { throw std::runtime_error("database gone"); }, 1s);
    // With no page built yet, the builder's exception reaches the caller.
    EXPECT_THROW(empty.Page(t0), std::runtime_error);
}

}  // namespace
}  // namespace zb::server
