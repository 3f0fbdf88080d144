/*
 * Checks AllowForCutting. It moves each middle-line point outwards along its sample's normal by
 * the allowance times the bend's bow, never by more than the reach, and leaves straight stretches
 * in place.
 */
#include "track/RacingLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zb::tracks {
namespace {

constexpr Vec kCentre{1000, 1000};

// The middle line of a round road, sampled `count` times.
std::vector<LineSample> Round(double radius, int count) {
    std::vector<LineSample> middle;
    for (int k = 0; k < count; ++k) {
        const double a = 2 * std::numbers::pi * k / count;
        // Points on a circle round kCentre, each with its outward unit normal.
        middle.push_back({{kCentre.x + radius * std::cos(a), kCentre.y + radius * std::sin(a)}, {std::cos(a), std::sin(a)}});
    }
    return middle;
}

std::vector<Vec> Points(const std::vector<LineSample>& middle) {
    std::vector<Vec> points;
    for (const LineSample& s : middle) points.push_back(s.at);
    return points;
}

double Between(Vec a, Vec b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(RacingLine, LeavesRoomForTheDriversCutOutsideEachBendWithinTheRoadsReach) {
    // 60 samples round: the line bows 300 (1 - cos 24 degrees) = 25.9 px over four samples each side.
    const auto middle = Round(300, 60);
    const double bow = 300 * (1 - std::cos(2 * std::numbers::pi * 4 / 60));
    struct Case {
        double allowance, reach, radius;
    };
    // Allowance 0.5 moves the line out 12.95 px to 312.95, and allowance 1 moves it the full 25.9
    // px. A reach of 10 caps the move at 310, and allowance 0 leaves the circle as it is.
    for (const Case& c : {Case{0.5, 50, 300 + 0.5 * bow}, Case{1.0, 50, 300 + bow}, Case{1.0, 10, 310}, Case{0, 50, 300}})
        for (const Vec& p : AllowForCutting(middle, Points(middle), c.allowance, c.reach))
            EXPECT_NEAR(Between(p, kCentre), c.radius, 0.01) << "allowance " << c.allowance << ", reach " << c.reach;
}

TEST(RacingLine, StraightsKeepTheirLineAndCornersMoveOut) {
    // A square loop of 400 px sides round (200, 200), sampled every 25 px.
    std::vector<LineSample> middle;
    const Vec corners[] = {{0, 0}, {400, 0}, {400, 400}, {0, 400}};
    for (int side = 0; side < 4; ++side) {
        const Vec a = corners[side], b = corners[(side + 1) % 4];
        const Vec along{(b.x - a.x) / 400, (b.y - a.y) / 400};
        for (int k = 0; k < 16; ++k)
            middle.push_back({{a.x + along.x * 25 * k, a.y + along.y * 25 * k}, {along.y, -along.x}});
    }
    const auto line = AllowForCutting(middle, Points(middle), 0.5, 50);
    for (std::size_t i = 0; i < middle.size(); ++i) {
        const std::size_t k = i % 16;
        const double moved = Between(line[i], middle[i].at);
        // Samples 4 to 12 lie at least 100 px from either corner.
        if (k >= 4 && k <= 12) {
            EXPECT_NEAR(moved, 0, 1e-9) << "sample " << i << " on a straight";
        }
        if (k == 0) {
            EXPECT_GT(Between(line[i], {200, 200}), Between(middle[i].at, {200, 200}) + 1) << "corner " << i;
        }
    }
}

}  // namespace
}  // namespace zb::tracks
