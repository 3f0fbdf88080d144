#include "track/RacingLine.h"

#include <algorithm>
#include <cmath>

namespace zb::tracks {
namespace {

// A few hundred sweeps round the bends off the middle line without carrying the line out to
// the road's edges: a computer driver turns in late and lags its heading, and on the fully
// smoothed line (ten times the sweeps) it ran wide out of the bends more often.
constexpr int kSweeps = 300;

// How far each side of a sample the bow of the line is measured: half a road piece.
constexpr std::size_t kBowSpan = 4;

Vec Along(const LineSample& s, double offset) { return {s.at.x + s.across.x * offset, s.at.y + s.across.y * offset}; }
double AcrossOf(const LineSample& s, Vec v) { return v.x * s.across.x + v.y * s.across.y; }

}  // namespace

std::vector<Vec> SmoothestLine(const std::vector<LineSample>& middle, double reach) {
    const std::size_t n = middle.size();
    std::vector<double> offset(n, 0.0);
    if (n < 5) {
        std::vector<Vec> line;
        for (const LineSample& s : middle) line.push_back(s.at);
        return line;
    }
    // Each sweep puts every sample where the bend through its four neighbours is least (the
    // point that zeroes the change of the second difference), kept within the road's reach.
    for (int sweep = 0; sweep < kSweeps; ++sweep)
        for (std::size_t i = 0; i < n; ++i) {
            const Vec a = Along(middle[(i + n - 2) % n], offset[(i + n - 2) % n]);
            const Vec b = Along(middle[(i + n - 1) % n], offset[(i + n - 1) % n]);
            const Vec c = Along(middle[(i + 1) % n], offset[(i + 1) % n]);
            const Vec d = Along(middle[(i + 2) % n], offset[(i + 2) % n]);
            const Vec best{(4 * (b.x + c.x) - a.x - d.x) / 6, (4 * (b.y + c.y) - a.y - d.y) / 6};
            const LineSample& s = middle[i];
            const double wanted = (best.x - s.at.x) * s.across.x + (best.y - s.at.y) * s.across.y;
            offset[i] = std::clamp(wanted, -reach, reach);
        }
    std::vector<Vec> line;
    line.reserve(n);
    for (std::size_t i = 0; i < n; ++i) line.push_back(Along(middle[i], offset[i]));
    return line;
}

std::vector<Vec> AllowForCutting(const std::vector<LineSample>& middle, const std::vector<Vec>& line, double allowance,
                                 double reach) {
    const std::size_t n = line.size();
    if (n <= 2 * kBowSpan) return line;
    std::vector<Vec> allowed;
    allowed.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec a = line[(i + n - kBowSpan) % n], b = line[(i + kBowSpan) % n], p = line[i];
        const LineSample& s = middle[i];
        const double bowIn = AcrossOf(s, {(a.x + b.x) / 2 - p.x, (a.y + b.y) / 2 - p.y});
        const double offset = AcrossOf(s, {p.x - s.at.x, p.y - s.at.y});
        allowed.push_back(Along(s, std::clamp(offset - allowance * bowIn, -reach, reach)));
    }
    return allowed;
}

std::vector<Vec> EvenlySpaced(const std::vector<Vec>& line, int count) {
    const std::size_t n = line.size();
    std::vector<double> at(n + 1, 0.0);  // distance along the loop to each sample, and round
    for (std::size_t i = 0; i < n; ++i) {
        const Vec a = line[i], b = line[(i + 1) % n];
        at[i + 1] = at[i] + std::hypot(b.x - a.x, b.y - a.y);
    }
    std::vector<Vec> points;
    std::size_t segment = 0;
    for (int k = 0; k < count; ++k) {
        const double wanted = at[n] * k / count;
        while (segment + 1 < n && at[segment + 1] <= wanted) ++segment;
        const Vec a = line[segment], b = line[(segment + 1) % n];
        const double length = at[segment + 1] - at[segment];
        const double t = length > 0 ? (wanted - at[segment]) / length : 0;
        points.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    return points;
}

}  // namespace zb::tracks
