// The ground repeats the grass tile over the screen: its edges must meet without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/BuiltPictures.h"

namespace zb {
namespace {

using test::BuiltTile;

// Mean colour difference between column a and column b (or rows, when `rows`).
double LineDifference(const BuiltTile& t, int a, int b, bool rows) {
    const int length = rows ? t.width() : t.height();
    double sum = 0;
    for (int i = 0; i < length; ++i) {
        const auto p = rows ? t.at(i, a) : t.at(a, i), q = rows ? t.at(i, b) : t.at(b, i);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
    return sum / length;
}

TEST(GrassTile, EdgesMeetLikeAnyTwoNeighbouringLinesInside) {
    const BuiltTile grass("data2.oil", "grass");
    if (!grass) GTEST_SKIP() << "the picture containers are not built";
    for (const bool rows : {false, true}) {
        SCOPED_TRACE(rows ? "top and bottom" : "left and right");
        const int last = (rows ? grass.height() : grass.width()) - 1;
        double inside = 0;
        for (int i = 0; i < last; ++i) inside = std::max(inside, LineDifference(grass, i, i + 1, rows));
        EXPECT_LE(LineDifference(grass, last, 0, rows), inside);
    }
}

}  // namespace
}  // namespace zb
