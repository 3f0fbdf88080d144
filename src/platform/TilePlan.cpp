#include "platform/TilePlan.h"

#include <algorithm>
#include <cstddef>

namespace zb {

namespace {

// Costs measured with callgrind on SDL 2.26's software renderer drawing into its usual 32-bit
// framebuffer: a copy call costs about 1450 instructions before its first pixel, blending a
// pixel about 17, copying one from a sheet in the framebuffer's own format about 1.2.
constexpr double kCallCost = 1450;
constexpr double kBlendCost = 17;
constexpr double kCopyCost = 1.2;

enum class Kind : uint8_t { Clear, Solid, Mixed };

Kind KindOf(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    return alpha == 0 ? Kind::Clear : (alpha == 255 ? Kind::Solid : Kind::Mixed);
}

struct Run {
    int x0, x1;
    Kind kind;
    bool operator==(const Run&) const = default;
};

double CostOf(const std::vector<TilePart>& parts) {
    double cost = 0;
    for (const TilePart& p : parts)
        cost += kCallCost + static_cast<double>(p.w) * p.h * (p.opaque ? kCopyCost : kBlendCost);
    return cost;
}

// Joins neighbouring runs of the same kind.
void Join(std::vector<Run>& runs) {
    std::vector<Run> joined;
    for (const Run& r : runs) {
        if (!joined.empty() && joined.back().kind == r.kind)
            joined.back().x1 = r.x1;
        else
            joined.push_back(r);
    }
    runs = std::move(joined);
}

// Columns of a band of `rows` rows: runs of columns clear or solid in every row, mixed otherwise.
// A run too narrow to pay for a call of its own is blended with its neighbours.
std::vector<Run> BandRuns(const std::vector<Kind>& columns, int rows) {
    std::vector<Run> runs;
    for (int x = 0; x < static_cast<int>(columns.size()); ++x) {
        if (!runs.empty() && runs.back().kind == columns[x])
            runs.back().x1 = x + 1;
        else
            runs.push_back(Run{x, x + 1, columns[x]});
    }
    const auto pixels = [rows](const Run& r) { return static_cast<double>(r.x1 - r.x0) * rows; };
    const auto mixedAt = [&runs](size_t i) { return i < runs.size() && runs[i].kind == Kind::Mixed; };
    for (size_t i = 0; i < runs.size(); ++i) {
        Run& r = runs[i];
        // Blending a solid run with a blended neighbour saves that run's call.
        if (r.kind == Kind::Solid && (mixedAt(i - 1) || mixedAt(i + 1)) && pixels(r) * (kBlendCost - kCopyCost) < kCallCost)
            r.kind = Kind::Mixed;
    }
    Join(runs);
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        Run& r = runs[i];
        if (r.kind == Kind::Clear && runs[i - 1].kind == Kind::Mixed && runs[i + 1].kind == Kind::Mixed &&
            pixels(r) * kBlendCost < kCallCost)
            r.kind = Kind::Mixed;
    }
    Join(runs);
    std::erase_if(runs, [](const Run& r) { return r.kind == Kind::Clear; });
    return runs;
}

Kind Combined(Kind a, Kind b) { return a == b ? a : Kind::Mixed; }

std::vector<TilePart> PlanBands(const std::vector<Kind>& kinds, int w, int h, int bandHeight) {
    std::vector<TilePart> parts;
    std::vector<Run> previous;
    size_t previousFirst = 0;
    std::vector<Kind> columns(static_cast<size_t>(w));
    for (int y0 = 0; y0 < h; y0 += bandHeight) {
        const int y1 = std::min(h, y0 + bandHeight);
        std::copy_n(kinds.begin() + static_cast<std::ptrdiff_t>(y0) * w, w, columns.begin());
        for (int y = y0 + 1; y < y1; ++y)
            for (int x = 0; x < w; ++x) columns[x] = Combined(columns[x], kinds[static_cast<size_t>(y) * w + x]);
        std::vector<Run> runs = BandRuns(columns, y1 - y0);
        // A band cut like the one above it lengthens that band's parts.
        if (!parts.empty() && runs == previous && previousFirst + runs.size() == parts.size()) {
            for (size_t i = previousFirst; i < parts.size(); ++i) parts[i].h += y1 - y0;
            continue;
        }
        previousFirst = parts.size();
        for (const Run& r : runs) parts.push_back(TilePart{r.x0, y0, r.x1 - r.x0, y1 - y0, r.kind == Kind::Solid});
        previous = std::move(runs);
    }
    return parts;
}

}  // namespace

TilePlan PlanTile(const uint32_t* pixels, int pitch, int w, int h) {
    if (w <= 0 || h <= 0) return {};
    std::vector<Kind> kinds(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            kinds[static_cast<size_t>(y) * w + x] = KindOf(pixels[static_cast<std::ptrdiff_t>(y) * pitch + x]);

    TilePlan best;
    best.parts = {TilePart{0, 0, w, h, false}};
    best.cost = CostOf(best.parts);
    for (int bandHeight = 1;; bandHeight *= 2) {
        std::vector<TilePart> parts = PlanBands(kinds, w, h, std::min(bandHeight, h));
        const double cost = CostOf(parts);
        if (cost < best.cost) best = TilePlan{std::move(parts), cost};
        if (bandHeight >= h) break;
    }
    return best;
}

}  // namespace zb
