/*
 * Tests that compiling a text track (a grid of road cells, a start cell and heading, scenery words
 * and settings) gives the right records, or a refusal that names the file and line. Compile wraps
 * CompileTrack for tracks expected to compile, and OfKind filters the records by kind so each test
 * can count and inspect path points, start slots, check lines and the finish line. Most cases
 * start from the ring kRing and add or change one line. A refused track must come back with no
 * items, the failing line number and a message that starts with "ring.trk:<line>: ".
 */
#include "track/TrackCompiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "track/DrawnRoad.h"

namespace zb::tracks {
namespace {

// Ten road cells round a 3x1 patch of grass; the start at column 2, row 0, heading right, lies on
// the top straight. The expected numbers below put cell centres 256 px apart, so that start cell's
// centre is 2*256+128 = 640 across and 128 down.
const char* const kRing = R"(# a ring of ten cells
grid
F---7
|...|
L---J
end
start 2 0 right
)";

// EXPECT rather than ASSERT: a failed compile is reported and its items, possibly none, are still
// returned so the caller's own checks also fail.
std::vector<TTrackItem> Compile(const std::string& text, TrackUse use = TrackUse::Race) {
    CompiledTrack compiled = CompileTrack(text, "ring.trk", use);
    EXPECT_TRUE(compiled.ok()) << compiled.error;
    return std::move(compiled.items);
}

std::vector<TTrackItem> OfKind(const std::vector<TTrackItem>& items, int kind) {
    std::vector<TTrackItem> found;
    // copy_if keeps the compiler's order, which the tests rely on: path[0] is the first point and
    // lines[0] the first line after the start.
    std::copy_if(items.begin(), items.end(), std::back_inserter(found), [&](auto& i) { return i.Kind == kind; });
    return found;
}

TEST(TrackCompiler, DerivesLapLinesGridAndPathFromTheRoad) {
    const auto items = Compile(kRing);
    EXPECT_EQ(FindTrackFault(items, TrackUse::Race, 4), "");
    // The six raw kind numbers together must account for exactly 12 records on the ring.
    EXPECT_EQ(OfKind(items, 1).size() + OfKind(items, 2).size() + OfKind(items, 11).size() +
                  OfKind(items, 12).size() + OfKind(items, 13).size() + OfKind(items, 14).size(),
              12u);

    // The path starts on the start line (cell 2,0: centre 640,128), runs right in even steps
    // and keeps well inside the drawn road; in a bend it leaves the drivers room to cut inside
    // it, running no nearer the bend's corner than the middle line.
    const auto path = OfKind(items, trackkind::PathPoint);
    // Points about 128 px apart round a loop of ten 256 px cells; fewer than 20 would mean the
    // path skips road.
    ASSERT_GE(path.size(), 20u);
    EXPECT_NEAR(path[0].X, 640, 2);
    // Only X must sit on the start line; Y may lie up to 50 px off the cell's middle.
    EXPECT_NEAR(path[0].Y, 128, 50);
    EXPECT_GT(path[1].X, path[0].X);
    const DrawnRoad road(items);
    // Only points right of x 1024 and above y 256, inside the top-right bend cell, update this
    // distance.
    double nearestToCorner = 1e9;  // cell 4,0 turns round (1024,256)
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Param2 numbers the points 1, 2, 3 and so on in path order.
        EXPECT_EQ(path[i].Param2, int(i) + 1);
        // The modulo wraps to path[0], so the gap from the last point back to the first is checked
        // too.
        const TTrackItem& next = path[(i + 1) % path.size()];
        EXPECT_NEAR(std::hypot(next.X - path[i].X, next.Y - path[i].Y), 128, 20) << "after point " << i + 1;
        // A 3x3 grid of probes 30 px either side of each point must all lie on the drawn road.
        for (const double dx : {-30, 0, 30})
            for (const double dy : {-30, 0, 30})
                EXPECT_TRUE(road.Contains(path[i].X + dx, path[i].Y + dy)) << "point " << i + 1 << " near the edge";
        if (path[i].X > 1024 && path[i].Y < 256)
            nearestToCorner = std::min(nearestToCorner, std::hypot(path[i].X - 1024.0, path[i].Y - 256.0));
    }
    EXPECT_GT(nearestToCorner, kBendCentreRadius);
    EXPECT_EQ(path[0].Param1, 1);  // mark 1 on the start line, the others further on

    const auto finish = OfKind(items, trackkind::FinishLine);
    ASSERT_EQ(finish.size(), 1u);
    // With a 200 px detector centred on x 640, its left edge is 640 - 100 = 540; Param1 90 turns
    // it across the road.
    EXPECT_EQ(finish[0].X, 640 - 100);  // left edge of the 200 px detector, turned across the road
    EXPECT_EQ(finish[0].Y, 128);
    EXPECT_EQ(finish[0].Param1, 90);

    const auto slots = OfKind(items, trackkind::StartSlot);
    // Nine start slots, the most the fixture of TrackFileTest also carries.
    ASSERT_EQ(slots.size(), 9u);
    for (const TTrackItem& slot : slots) {
        // Heading right, standing behind the line means X below 640; Param1 0 is the heading the
        // race runs.
        EXPECT_LT(slot.X, 640) << "slot " << slot.Param2 << " stands behind the line";
        EXPECT_EQ(slot.Param1, 0) << "and faces the way the race runs";
    }
    const auto lines = OfKind(items, trackkind::CheckLine);
    // Four check lines by default; the "checklines" word accepts 3 to 6.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_GT(lines[0].X, 640) << "line 0 is the first after the start";
}

TEST(TrackCompiler, RunsTheOtherWayRound) {
    std::string text = kRing;
    // Replacing the five letters of "right" with "left" makes the start run the other way round
    // the same ring.
    text.replace(text.find("right"), 5, "left");
    const auto path = OfKind(Compile(text), trackkind::PathPoint);
    EXPECT_LT(path[1].X, path[0].X);
    const auto slots = OfKind(Compile(text), trackkind::StartSlot);
    // Running left, the slots face 180 and stand at X above 640, still behind the line.
    EXPECT_EQ(slots[0].Param1, 180);
    EXPECT_GT(slots[0].X, 640);
}

TEST(TrackCompiler, SceneryKeepsItsPlaceAndKind) {
    const auto items = Compile(std::string(kRing) + "house 2.5 1.5\nmonoflower 1 1.5\n");
    const auto rocks = OfKind(items, trackkind::Obstacle);
    ASSERT_EQ(rocks.size(), 1u);
    // "house 2.5 1.5" in cells lands at 2.5*256 = 640 across and 1.5*256 = 384 down; records hold
    // Y first, so {384, 640, Obstacle, 0, 5}.
    EXPECT_EQ(rocks[0], (TTrackItem{384, 640, trackkind::Obstacle, 0, 5}));
    // The other scenery word must give exactly one record of kind 51.
    EXPECT_EQ(OfKind(items, 51).size(), 1u);
}

TEST(TrackCompiler, RefusesFaultsNamingTheLine) {
    const struct {
        const char* what;
        std::string text;
        int line;
        const char* message;
    } cases[] = {
        {"unknown word", std::string(kRing) + "tre1 2 2\n", 8, "unknown word 'tre1'"},
        {"bad number", std::string(kRing) + "tree1 2 x\n", 8, "not a number"},
        {"obstacle on the road", std::string(kRing) + "\ntree3 2.5 0.6\n", 9, "stands in the way"},
        {"obstacle on the start grid", std::string(kRing) + "rock1 2.129 0.781\n", 8, "start position 2"},
        {"no grid", "start 1 1 right\n", 1, "no grid"},
        {"no start", "grid\nF7\nLJ\nend\n", 1, "no start line"},
        {"road into grass", "grid\nF---7\n|...|\nL--.J\nend\nstart 2 0 right\n", 4, "runs into grass"},
        {"bends that do not join", "grid\nF---7\n|...|\nL-7-J\nend\nstart 2 0 right\n", 4, "does not join"},
        {"start on a bend", "grid\nF---7\n|...|\nL---J\nend\nstart 0 0 right\n", 6, "not a straight"},
        {"start against the lap", "grid\nF---7\n|...|\nL---J\nend\nstart 2 0 up\n", 6, "not a straight"},
        {"road off the lap", "grid\nF---7.-\n|...|..\nL---J..\nend\nstart 2 0 right\n", 2, "not on the lap"},
        {"unknown cell", "grid\nF---7\n|.x.|\nL---J\nend\nstart 2 0 right\n", 3, "unknown grid cell 'x'"},
        {"grid without end", "start 2 0 right\ngrid\nF---7\n", 2, "no 'end'"},
        {"too many marks", std::string(kRing) + "marks 5\n", 8, "3 to 4 marks"},
        {"too few check lines", std::string(kRing) + "checklines 2\n", 8, "3 to 6 check lines"},
        {"no room for the grid", "grid\nF7\n|L-7\nL--J\nend\nstart 1 2 right\n", 6, "start position"},
        // Numbers and sizes a hostile source could use to overflow or exhaust the reader.
        {"origin beyond any track", std::string(kRing) + "origin 1e300 0\n", 8, "outside -100000 to 100000"},
        {"start cell beyond any grid", "grid\nF---7\n|...|\nL---J\nend\nstart 99999999 0 right\n", 6, "outside"},
        {"scenery far from the grid", std::string(kRing) + "tree1 1 9999\n", 8, "outside -4 to 68"},
        {"not a finite number", std::string(kRing) + "tree1 nan 1\n", 8, "not a number"},
        {"no laps", std::string(kRing) + "laps 0\n", 8, "outside 1 to 20"},
        {"more opponents than start positions", std::string(kRing) + "opponents 8\n", 8, "outside 1 to 7"},
        {"grid too wide", "grid\n" + std::string(65, '-') + "\nend\n", 2, "wider than 64 cells"},
        {"grid too tall", "# tall\ngrid\n" + [] {
             std::string rows;
             for (int i = 0; i < 65; ++i) rows += "|\n";
             return rows;
         }() + "end\n", 67, "taller than 64 cells"},
    };
    for (const auto& c : cases) {
        const CompiledTrack compiled = CompileTrack(c.text, "ring.trk", TrackUse::Race);
        EXPECT_TRUE(compiled.items.empty()) << c.what << " was accepted";
        EXPECT_EQ(compiled.errorLine, c.line) << c.what << ": " << compiled.error;
        EXPECT_NE(compiled.error.find(c.message), std::string::npos) << c.what << ": " << compiled.error;
        // rfind(prefix, 0) == 0 tests that the error starts with the file name and line number.
        EXPECT_EQ(compiled.error.rfind("ring.trk:" + std::to_string(c.line) + ": ", 0), 0u) << compiled.error;
    }
}

TEST(TrackCompiler, ReadsLapsAndOpponentsOfAPlayersTrack) {
    // Given settings come back as read; left out, laps and opponents stay 0.
    const CompiledTrack given = CompileTrack(std::string(kRing) + "laps 3\nopponents 7\n", "ring.trk", TrackUse::Race);
    EXPECT_EQ(given.laps, 3);
    EXPECT_EQ(given.opponents, 7);
    const CompiledTrack left = CompileTrack(kRing, "ring.trk", TrackUse::Race);
    EXPECT_EQ(left.laps, 0);
    EXPECT_EQ(left.opponents, 0);
}

TEST(TrackCompiler, TheDemonstrationMustStayOnTheScreen) {
    // A 2x2 loop placed by origin; as a demonstration it needs four start slots and no fault.
    const std::string demo = "origin 16 44\ngrid\nF-7\nL-J\nend\nstart 1 0 right\n";
    const auto items = Compile(demo, TrackUse::Demonstration);
    EXPECT_EQ(OfKind(items, trackkind::StartSlot).size(), 4u);
    EXPECT_EQ(FindTrackFault(items, TrackUse::Demonstration, 4), "");
    const CompiledTrack wide =
        CompileTrack("origin 300 44\ngrid\nF-7\nL-J\nend\nstart 1 0 right\n", "demo.trk", TrackUse::Demonstration);
    // The same loop at origin 300 must be refused because it leaves the screen.
    EXPECT_NE(wide.error.find("leaves the screen"), std::string::npos) << wide.error;
}

}  // namespace
}  // namespace zb::tracks
