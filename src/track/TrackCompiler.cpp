/*
 * Turns a text track source into the list of track records that a race or the menu demonstration
 * loads. A Compiler parses the lines into a Source, then traces the lap of road cells from the
 * start cell round to itself. It then writes records in a fixed order: road pieces, start paints,
 * listed and style-filled scenery, check lines, the computer drivers' path and start slots. Later
 * steps read state built by earlier ones: the path sets scenery clearance, and obstacles_ gathered
 * while placing scenery is checked against the start slots. Any problem throws a SourceFault
 * carrying a source line, which CompileTrack turns into an error string.
 */
#include "track/TrackCompiler.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>
#include <system_error>

#include "track/Catalogue.h"
#include "track/RacingLine.h"
#include "track/RoadCells.h"
#include "track/Scenery.h"

namespace zb::tracks {
namespace {

// Start positions written: nine for a race, four for the demonstration. SlotCount chooses between
// them.
constexpr int kRaceSlots = 9;
constexpr int kDemoSlots = 4;
constexpr double kSlotFirstRow = 60;    // behind the start line
// Where the straight behind the line allows, one car behind the other, left and right in turn:
// cars of the same type then keep their distance from the start instead of running side by
// side, with the outer one pushed off the road. Under kMinFileGap a computer car would steer
// round the one ahead at once; a shorter straight gets rows of two (and the demonstration).
constexpr double kFileGap = 130, kMinFileGap = 100;
// Used only when cars stand in rows of two: each row stands this much further back than the one
// before.
constexpr double kSlotRowGap = 70;
constexpr double kSlotStagger = 35;  // the right-hand column starts a little further back
// Half a car's length. FileGap takes it from the straight's room so the last car's tail stays on
// the straight.
constexpr double kCarHalfLength = 23;
constexpr double kSlotSideOffset = 40;  // from the centre line
// How far behind the start line the start-area paint is centred.
constexpr double kStartAreaBehind = 200;
// The finish line record is placed this far left, in x, of the start cell's centre.
constexpr double kFinishLineHalfWidth = 100;
constexpr double kObstacleClearance = 40;  // kept free each side of the road's centre line and the path
constexpr double kSlotClearance = 60;      // a car's half length and a little room
// Demonstration start slots and path points must lie inside this rectangle.
constexpr double kScreenWidth = 800, kScreenHeight = 600;
// The computer drivers' line strays no further than this from the road's middle: a driver
// aiming a little ahead of itself cuts in from the line, and its centre must stay on the drawn
// road.
constexpr double kLineReach = 50;
// Share of a bend's bow the drivers' line moves out by, to meet the drivers' cut.
constexpr double kCutAllowance = 0.6;
// Middle-line samples per lap cell. It is also the stride LapPoints uses to take one point per
// cell for the demonstration.
constexpr int kLineSamplesPerCell = 8;
constexpr double kPathSpacing = 128;  // between path points along the line
// Upper bound on path points, whatever the lap's length.
constexpr int kPathCapacity = 255;
// Filled-in scenery stands back from the road's edge (a car pushed off the road in traffic
// finds room to turn back instead of a wall to stick against), leaves the run-off after the
// finish line clear (finished computer cars roll on straight ahead without steering), and keeps
// apart.
constexpr double kFilledClearance = kRoadHalfWidth + 60;
// Length of the run-off fan ahead of the start line. InRunOff widens its half width by
// kRunOffSpread for each pixel ahead.
constexpr double kRunOffLength = 1150;
constexpr double kRunOffHalfWidth = 120;
constexpr double kRunOffSpread = 0.18;  // tan 10 degrees
constexpr double kSceneryOverlap = 8;  // neighbours' outlines may touch this much
// Numbers of a source: counts and cells stay far inside an int, positions inside a track file's
// coordinates with room for the grid.
constexpr double kMaxWholeNumber = 1'000'000;
constexpr double kMaxOrigin = 100'000;
constexpr double kSceneryReach = 4;  // cells beyond the grid where scenery may stand
// Upper bound for 'laps'; the lower bound is 1.
constexpr int kMaxLaps = 20;

// Thrown inside the compiler; CompileTrack turns it into its result.
struct SourceFault {
    int line;
    std::string message;
};
constexpr int kWallRun = 3;            // pieces of a filled-in wall

// Maps a grid character to the road kind it draws. KindAt looks characters up here.
struct CharKind {
    char symbol;
    int kind;
};
// '.' and space are grass; any other character missing from this table is refused by KindAt.
constexpr std::array<CharKind, 6> kGridChars{{
    {'-', road::Horizontal},
    {'|', road::Vertical},
    {'L', road::TopRight},
    {'J', road::LeftTop},
    {'7', road::LeftBottom},
    {'F', road::RightBottom},
}};

// A direction as written on the 'start' line, with its grid step and the heading written into
// start slots.
struct DirectionName {
    std::string_view name;
    Side side;
    int dx, dy;
    int heading;  // degrees, 0 along +X, clockwise on screen
};
// Headings grow clockwise because screen y grows downward, so down is 90 and up is 270.
constexpr std::array<DirectionName, 4> kDirections{{
    {"right", Side::Right, 1, 0, 0},
    {"down", Side::Down, 0, 1, 90},
    {"left", Side::Left, -1, 0, 180},
    {"up", Side::Up, 0, -1, 270},
}};

// Falls back to 'right' for a side missing from the table; all four sides are listed.
const DirectionName& DirectionOf(Side side) {
    for (const DirectionName& d : kDirections)
        if (d.side == side) return d;
    return kDirections[0];
}

// The trace enters the next cell through the side opposite the heading it left by.
Side Opposite(Side side) {
    switch (side) {
    case Side::Left: return Side::Right;
    case Side::Right: return Side::Left;
    case Side::Up: return Side::Down;
    case Side::Down: return Side::Up;
    }
    return side;
}

// Column counts right from a row's first character, and row counts down from the grid's first
// line.
struct Cell {
    int col = 0, row = 0;
    bool operator==(const Cell&) const = default;
};

// Position in cell units from the origin. For example, 1.5 2 lies 384 px right of and 512 px below
// the origin: the middle of the top edge of cell column 1, row 2.
struct Scenery {
    const SceneryKind* kind;
    Vec cells;  // centre, in cell units
    int line;
};

// Holds what the directives set. A zero *Line field means that directive was absent; Run,
// MarkCount and EmitCheckLines use this to choose defaults and the line to blame.
struct Source {
    std::vector<std::string> rows;
    std::vector<int> rowLines;
    int gridLine = 0;
    std::optional<Cell> start;
    Side direction = Side::Right;
    int startLine = 0;
    Vec origin;
    int marks = 0, marksLine = 0;
    int checkLines = 4, checkLinesLine = 0;
    int laps = 0, opponents = 0;
    std::vector<Scenery> scenery;
    const SceneryStyle* style = nullptr;
};

// Used once: construct it with the text, then call Run. Members fill in step by step as Run
// proceeds.
class Compiler {
public:
    Compiler(std::string_view text, TrackUse use) : text_(text), use_(use) {}

    // Grid and start are checked after the whole parse because the directives may come in any
    // order.
    CompiledTrack Run() {
        Parse();
        if (!source_.gridLine) Fail(1, "the source has no grid");
        if (!source_.start) Fail(source_.gridLine, "the source has no start line ('start COL ROW DIR')");
        TraceLap();
        Emit();
        // Counted after all writing, so the limit covers road, scenery, path and slots together.
        if (items_.size() > kMaxTrackRecords)
            Fail(source_.gridLine, "the track has more than " + std::to_string(kMaxTrackRecords) + " records");
        // The last two fields, the error text and its line, stay empty and zero on success.
        return {std::move(items_), source_.laps, source_.opponents, {}, 0};
    }

private:
    // Throws instead of returning, so a check deep inside any step ends the whole compile.
    // CompileTrack catches it.
    [[noreturn]] static void Fail(int line, const std::string& message) { throw SourceFault{line, message}; }

    // --- reading the source ---

    static std::vector<std::string_view> Words(std::string_view line) {
        // Splits on runs of whitespace, so leading, trailing or repeated spaces make no empty
        // words.
        std::vector<std::string_view> words;
        std::size_t at = 0;
        while (at < line.size()) {
            while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
            std::size_t end = at;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
            if (end > at) words.push_back(line.substr(at, end - at));
            at = end;
        }
        return words;
    }

    static double Number(std::string_view word, int line) {
        double value = 0;
        // The whole word must be consumed and the value finite: '12x', 'inf' and out-of-range
        // values such as '1e999' are refused.
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value))
            Fail(line, "'" + std::string(word) + "' is not a number");
        return value;
    }

    static double NumberWithin(std::string_view word, int line, double low, double high) {
        const double value = Number(word, line);
        // The range is inclusive. The message shows the bounds cut to whole numbers.
        if (value < low || value > high)
            Fail(line, "'" + std::string(word) + "' is outside " + Shown(low) + " to " + Shown(high));
        return value;
    }

    static std::string Shown(double value) { return std::to_string(static_cast<long long>(value)); }

    static int Whole(std::string_view word, int line, double low = -kMaxWholeNumber, double high = kMaxWholeNumber) {
        // '3.0' passes as 3 because only the value is tested, while '3.5' fails. The default range
        // of ±1,000,000 keeps the cast to int exact.
        const double value = NumberWithin(word, line, low, high);
        if (value != std::floor(value)) Fail(line, "'" + std::string(word) + "' is not a whole number");
        return static_cast<int>(value);
    }

    void ExpectWords(const std::vector<std::string_view>& words, std::size_t count, int line,
                     const char* usage) const {
        // The count includes the directive word itself.
        if (words.size() != count) Fail(line, std::string("expected '") + usage + "'");
    }

    void Parse() {
        std::istringstream in{std::string(text_)};
        std::string raw;
        // Lines are counted from 1 for error messages.
        int line = 0;
        bool inGrid = false;
        while (std::getline(in, raw)) {
            ++line;
            std::string_view text = raw;
            // Everything after '#' is a comment, inside the grid too.
            text = text.substr(0, text.find('#'));
            while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
            const auto words = Words(text);
            // Grid rows are kept as raw text, not split into words. Only a line holding the single
            // word 'end' closes the grid.
            if (inGrid) {
                if (words.size() == 1 && words[0] == "end") {
                    inGrid = false;
                    continue;
                }
                if (text.size() > kMaxGridSide)
                    Fail(line, "the grid is wider than " + std::to_string(kMaxGridSide) + " cells");
                // Tested before adding, so the grid holds at most kMaxGridSide rows.
                if (source_.rows.size() == kMaxGridSide)
                    Fail(line, "the grid is taller than " + std::to_string(kMaxGridSide) + " cells");
                source_.rows.emplace_back(text);
                source_.rowLines.push_back(line);
                continue;
            }
            // Blank and comment-only lines outside the grid are skipped.
            if (words.empty()) continue;
            ParseDirective(words, line, inGrid);
        }
        if (inGrid) Fail(source_.gridLine, "the grid has no 'end'");
    }

    void ParseDirective(const std::vector<std::string_view>& words, int line, bool& inGrid) {
        // Directives other than 'grid' may repeat, and the last one wins. Scenery lines are the
        // exception: they add up.
        const std::string_view word = words[0];
        if (word == "grid") {
            if (source_.gridLine) Fail(line, "a second grid");
            ExpectWords(words, 1, line, "grid");
            source_.gridLine = line;
            inGrid = true;
        } else if (word == "start") {
            ExpectWords(words, 4, line, "start COL ROW DIR");
            // The cell is not range-checked here. TraceLap refuses a start that is not a straight
            // of the right direction inside the grid.
            source_.start = Cell{Whole(words[1], line), Whole(words[2], line)};
            const auto direction = std::find_if(kDirections.begin(), kDirections.end(),
                                                [&](const DirectionName& d) { return d.name == words[3]; });
            if (direction == kDirections.end())
                Fail(line, "the direction must be right, left, up or down, not '" + std::string(words[3]) + "'");
            source_.direction = direction->side;
            source_.startLine = line;
        } else if (word == "origin") {
            ExpectWords(words, 3, line, "origin X Y");
            source_.origin = {NumberWithin(words[1], line, -kMaxOrigin, kMaxOrigin),
                              NumberWithin(words[2], line, -kMaxOrigin, kMaxOrigin)};
        } else if (word == "marks") {
            ExpectWords(words, 2, line, "marks N");
            source_.marks = Whole(words[1], line);
            source_.marksLine = line;
        } else if (word == "checklines") {
            ExpectWords(words, 2, line, "checklines N");
            source_.checkLines = Whole(words[1], line);
            source_.checkLinesLine = line;
        } else if (word == "scenery") {
            ExpectWords(words, 2, line, "scenery STYLE");
            source_.style = FindStyle(words[1]);
            if (!source_.style)
                Fail(line, "the scenery style must be " + std::string(StyleNames()) + ", not '" +
                               std::string(words[1]) + "'");
        } else if (word == "laps") {
            ExpectWords(words, 2, line, "laps N");
            source_.laps = Whole(words[1], line, 1, kMaxLaps);
        } else if (word == "opponents") {
            ExpectWords(words, 2, line, "opponents N");
            source_.opponents = Whole(words[1], line, 1, kMaxOpponents);
        } else if (const SceneryKind* kind = FindScenery(word)) {
            ExpectWords(words, 3, line, "NAME COL ROW");
            if (source_.scenery.size() == kMaxSceneryLines)
                Fail(line, "more than " + std::to_string(kMaxSceneryLines) + " scenery lines");
            // Scenery may stand up to four cells beyond the grid on each side, in cell units.
            // Fractions are allowed.
            const double low = -kSceneryReach, high = kMaxGridSide + kSceneryReach;
            source_.scenery.push_back(
                {kind, {NumberWithin(words[1], line, low, high), NumberWithin(words[2], line, low, high)}, line});
        } else {
            Fail(line, "unknown word '" + std::string(word) + "'");
        }
    }

    // --- the lap ---

    int KindAt(Cell cell) const {
        // Outside the grid, or past the end of a short row, counts as grass (0), so rows may
        // differ in length.
        if (cell.row < 0 || cell.row >= static_cast<int>(source_.rows.size()) || cell.col < 0) return 0;
        const std::string& row = source_.rows[cell.row];
        if (cell.col >= static_cast<int>(row.size())) return 0;
        const char symbol = row[cell.col];
        if (symbol == '.' || symbol == ' ') return 0;
        for (const CharKind& c : kGridChars)
            if (c.symbol == symbol) return c.kind;
        // An unknown character is reported only when its cell is looked at. TraceLap's scan of the
        // whole grid reaches every cell.
        Fail(source_.rowLines[cell.row], "unknown grid cell '" + std::string(1, symbol) + "' in column " +
                                             std::to_string(cell.col));
    }

    int LineOf(Cell cell) const {
        // Cells outside the grid's rows are blamed on the 'grid' line.
        return cell.row >= 0 && cell.row < static_cast<int>(source_.rowLines.size()) ? source_.rowLines[cell.row]
                                                                                      : source_.gridLine;
    }

    std::string Where(Cell cell) const {
        return "column " + std::to_string(cell.col) + ", row " + std::to_string(cell.row);
    }

    void TraceLap() {
        // Walks from the start cell along the start direction. Each step enters the next cell
        // through the side opposite the heading and leaves by the other side that cell joins,
        // until the walk is back at the start.
        const Cell start = *source_.start;
        const int startKind = KindAt(start);
        const bool horizontal = source_.direction == Side::Left || source_.direction == Side::Right;
        if (startKind != (horizontal ? road::Horizontal : road::Vertical))
            Fail(source_.startLine, "the start cell (" + Where(start) + ") is not a straight running " +
                                        std::string(DirectionOf(source_.direction).name));
        Cell cell = start;
        Side heading = source_.direction;
        // Example: start '-' at (2,0) heading right. The next cell (3,0) is '7', entered from
        // Left, so the exit is Down and the walk continues at (3,1).
        do {
            lap_.push_back(cell);
            const DirectionName& step = DirectionOf(heading);
            const Cell next{cell.col + step.dx, cell.row + step.dy};
            const int nextKind = KindAt(next);
            if (nextKind == 0) Fail(LineOf(cell), "the road at " + Where(cell) + " runs into grass");
            const auto exit = ExitSide(nextKind, Opposite(heading));
            if (!exit) Fail(LineOf(next), "the road at " + Where(next) + " does not join the road before it");
            // Stops a walk caught in a circuit that does not pass the start, which would otherwise
            // never end.
            if (lap_.size() > 4096) Fail(source_.gridLine, "the lap never closes");
            cell = next;
            heading = *exit;
        } while (!(cell == start));
        // Coming back with another heading means the lap runs through the start cell the other way
        // round.
        if (heading != source_.direction) Fail(source_.startLine, "the lap comes back to the start the wrong way");
        if (lap_.size() > static_cast<std::size_t>(255))
            Fail(source_.gridLine, "the lap has more than 255 cells");
        // Every road cell must belong to the lap, so stray or branching road is refused. This scan
        // also checks every grid character.
        for (int row = 0; row < static_cast<int>(source_.rows.size()); ++row)
            for (int col = 0; col < static_cast<int>(source_.rows[row].size()); ++col)
                if (KindAt({col, row}) && std::find(lap_.begin(), lap_.end(), Cell{col, row}) == lap_.end())
                    Fail(source_.rowLines[row], "the road at " + Where({col, row}) + " is not on the lap");
    }

    // --- positions ---

    Vec CellOrigin(Cell cell) const {
        // Cells are kCell px square measured from the origin. With origin 0,0, cell (1,2) starts
        // at 256, 512.
        return {source_.origin.x + cell.col * kCell, source_.origin.y + cell.row * kCell};
    }
    Vec CellCentre(Cell cell) const {
        const Vec o = CellOrigin(cell);
        return {o.x + kCell / 2.0, o.y + kCell / 2.0};
    }
    // The road's middle line through one cell, from the edge it enters by (fraction 0) towards
    // the edge it leaves by.
    Vec MiddleAt(std::size_t i, double fraction) const {
        // entry and exit are the midpoints of the edges shared with the previous and next lap
        // cells, found from the step between cells. A straight interpolates between them; a bend
        // sweeps an arc of kCentreRadius round its corner.
        const std::size_t n = lap_.size();
        const Cell &before = lap_[(i + n - 1) % n], &at = lap_[i], &after = lap_[(i + 1) % n];
        const Vec centre = CellCentre(at);
        const double half = kCell / 2.0;
        const Vec entry{centre.x - (at.col - before.col) * half, centre.y - (at.row - before.row) * half};
        const Vec exit{centre.x + (after.col - at.col) * half, centre.y + (after.row - at.row) * half};
        const int kind = KindAt(at);
        if (!IsBend(kind)) return {entry.x + (exit.x - entry.x) * fraction, entry.y + (exit.y - entry.y) * fraction};
        const Vec o = CellOrigin(at), corner = BendCorner(kind);
        const Vec c{o.x + corner.x, o.y + corner.y};
        const double from = std::atan2(entry.y - c.y, entry.x - c.x);
        // remainder wraps the angle difference into −π..π, so the arc turns the short way round
        // its corner.
        const double turn = std::remainder(std::atan2(exit.y - c.y, exit.x - c.x) - from, 2 * std::numbers::pi);
        const double angle = from + turn * fraction;
        return {c.x + kCentreRadius * std::cos(angle), c.y + kCentreRadius * std::sin(angle)};
    }

    // lround rounds halves away from zero.
    static int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }
    void Add(int kind, Vec at, int param1 = 0, int param2 = 0) {
        // The record's first field takes y and the second takes x.
        items_.push_back({Round(at.y), Round(at.x), kind, param1, param2});
    }

    std::optional<Cell> CellAt(Vec p) const {
        // floor maps points left of or above the origin to negative cells. Grass gives nothing.
        const Cell cell{static_cast<int>(std::floor((p.x - source_.origin.x) / kCell)),
                        static_cast<int>(std::floor((p.y - source_.origin.y) / kCell))};
        if (!KindAt(cell)) return std::nullopt;
        return cell;
    }

    // --- writing the records ---

    void Emit() {
        // The order matters. The path is built before scenery, which keeps clear of it. Slots come
        // last so they are checked against every obstacle, listed or filled.
        EmitRoad();
        const auto path = LapPoints();
        EmitStart();
        EmitScenery(path);
        FillScenery(path);
        EmitCheckLines();
        EmitPath(path);
        EmitSlots();
    }

    void EmitRoad() {
        // One road record per road cell, placed at the cell's top-left corner.
        for (int row = 0; row < static_cast<int>(source_.rows.size()); ++row)
            for (int col = 0; col < static_cast<int>(source_.rows[row].size()); ++col)
                if (const int kind = KindAt({col, row})) Add(kind, CellOrigin({col, row}));
    }

    // The lap's middle line, starting on the start line.
    std::vector<LineSample> MiddleLine() const {
        std::vector<LineSample> middle;
        const std::size_t n = lap_.size();
        for (std::size_t k = 0; k < n * kLineSamplesPerCell; ++k) {
            // Samples are offset by half a cell so sample 0 lies in the start cell's middle. With
            // 8 samples per cell, k = 0 gives step 4: cell 0, fraction 0.5.
            const std::size_t step = k + kLineSamplesPerCell / 2;  // the start cell's middle first
            middle.push_back({MiddleAt(step / kLineSamplesPerCell % n,
                                       double(step % kLineSamplesPerCell) / kLineSamplesPerCell),
                              {}});
        }
        const std::size_t m = middle.size();
        // Each sample's across direction is the unit normal of the chord from its previous to its
        // next neighbour, turned a quarter turn. For a line heading +x it is (0, 1).
        for (std::size_t k = 0; k < m; ++k) {
            const Vec a = middle[(k + m - 1) % m].at, b = middle[(k + 1) % m].at;
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            middle[k].across = {-(b.y - a.y) / length, (b.x - a.x) / length};
        }
        return middle;
    }

    std::vector<Vec> LapPoints() const {
        const auto middle = MiddleLine();
        // The demonstration's cars follow the middle of the road drawn behind the menus.
        if (use_ == TrackUse::Demonstration) {
            std::vector<Vec> points;
            // One point per cell, at the cell's middle.
            for (std::size_t k = 0; k < middle.size(); k += kLineSamplesPerCell) points.push_back(middle[k].at);
            return points;
        }
        const auto line = AllowForCutting(middle, SmoothestLine(middle, kLineReach), kCutAllowance, kLineReach);
        // The closed line's length, last point back to the first, sets the point count. A line
        // about 10240 px long gets 80 points.
        double length = 0;
        for (std::size_t k = 0; k < line.size(); ++k) {
            const Vec a = line[k], b = line[(k + 1) % line.size()];
            length += std::hypot(b.x - a.x, b.y - a.y);
        }
        return EvenlySpaced(line, std::min(kPathCapacity, static_cast<int>(std::lround(length / kPathSpacing))));
    }

    Vec Forward() const {
        // Unit step along the start direction, for example (0, -1) for up.
        const DirectionName& d = DirectionOf(source_.direction);
        return {static_cast<double>(d.dx), static_cast<double>(d.dy)};
    }
    // A line across the road: the start line and finish line pictures lie across a road
    // running up-down when unturned.
    int AcrossAngle() const { return Forward().x != 0 ? 90 : 0; }

    void EmitStart() {
        // The start area paint and the finish line are written only for a race; the start line
        // paint is written for both uses.
        const Vec line = CellCentre(*source_.start);
        const Vec f = Forward();
        if (use_ == TrackUse::Race)
            Add(trackkind::StartAreaPaint, {line.x - f.x * kStartAreaBehind, line.y - f.y * kStartAreaBehind},
                AcrossAngle());
        Add(trackkind::StartLinePaint, line, AcrossAngle());
        if (use_ == TrackUse::Race)
            Add(trackkind::FinishLine, {line.x - kFinishLineHalfWidth, line.y}, AcrossAngle());
    }

    void EmitSlots() {
        const bool horizontal = Forward().x != 0;
        // Slots are numbered from 1. The number goes in the record's second parameter, after the
        // heading.
        for (int slot = 1; slot <= SlotCount(); ++slot) {
            const Vec at = SlotAt(slot);
            CheckSlot(slot, at, horizontal);
            // Listed obstacles are caught here. Filled ones were already kept off the slots by
            // ObstacleFits.
            for (const PlacedObstacle& o : obstacles_)
                if (std::hypot(o.at.x - at.x, o.at.y - at.y) < o.radius + kSlotClearance)
                    Fail(o.line, "an obstacle stands on start position " + std::to_string(slot));
            Add(trackkind::StartSlot, at, DirectionOf(source_.direction).heading, slot);
        }
    }

    int SlotCount() const { return use_ == TrackUse::Race ? kRaceSlots : kDemoSlots; }

    // The gap between cars in single file, or nothing when the straight behind the line is
    // too short for it.
    std::optional<double> FileGap() const {
        if (use_ != TrackUse::Race) return std::nullopt;
        std::size_t straights = 0;
        while (straights + 1 < lap_.size() && !IsBend(KindAt(lap_[lap_.size() - 1 - straights]))) ++straights;
        const double room = (straights + 0.5) * kCell - kCarHalfLength - kSlotFirstRow;
        // With 4 straights the room is 4.5·256 − 23 − 60 = 1069 px, and 1069/8 ≈ 133.6 is capped
        // at 130. With 3 straights, 813/8 ≈ 101.6 still gives single file. With 2, 557/8 ≈ 69.6
        // falls under 100, so the cars stand in rows.
        const double gap = std::min(kFileGap, room / (SlotCount() - 1));
        if (gap < kMinFileGap) return std::nullopt;
        return gap;
    }

    Vec SlotAt(int slot) const {
        const Vec line = CellCentre(*source_.start);
        const Vec f = Forward();
        const Vec right{-f.y, f.x};
        const int side = (slot - 1) % 2;
        const auto fileGap = FileGap();
        // In single file, slot k stands 60 + (k−1)·gap behind the line. In rows, slots pair up,
        // and slot 4 stands 60 + 70 + 35 = 165 behind.
        const double back = fileGap ? kSlotFirstRow + (slot - 1) * *fileGap
                                    : kSlotFirstRow + (slot - 1) / 2 * kSlotRowGap + side * kSlotStagger;
        // Odd slots stand left of the centre line, even ones right; right is the forward direction
        // turned clockwise on screen.
        const double lateral = side ? kSlotSideOffset : -kSlotSideOffset;
        return {line.x - f.x * back + right.x * lateral, line.y - f.y * back + right.y * lateral};
    }

    void CheckSlot(int slot, Vec at, bool horizontal) const {
        // Demonstration slots only need to lie on screen. For a race, the points 23 px ahead and
        // behind must both lie in straight cells of the race's direction.
        if (use_ == TrackUse::Demonstration) {
            if (!OnScreen(at)) Fail(source_.startLine, "start position " + std::to_string(slot) + " is off the screen");
            return;
        }
        // A car is 46 px long: its whole body stands on a straight of the race's direction.
        const Vec f = Forward();
        for (const double reach : {-23.0, 23.0}) {
            const auto cell = CellAt({at.x + f.x * reach, at.y + f.y * reach});
            if (!cell || KindAt(*cell) != (horizontal ? road::Horizontal : road::Vertical))
                Fail(source_.startLine, "start position " + std::to_string(slot) +
                                            " is not on a straight behind the start line");
        }
    }

    static bool OnScreen(Vec p) { return p.x >= 0 && p.y >= 0 && p.x < kScreenWidth && p.y < kScreenHeight; }

    int MarkCount() const {
        const int n = static_cast<int>(lap_.size());
        // The default is a quarter of the lap's cells, clamped to 3..8. Any count must lie in
        // 3..n/3, so a lap shorter than 9 cells cannot pass.
        const int count = source_.marksLine ? source_.marks : std::clamp(n / 4, 3, 8);
        if (count < 3 || count > n / 3)
            Fail(source_.marksLine ? source_.marksLine : source_.gridLine,
                 "a lap of " + std::to_string(n) + " cells takes 3 to " + std::to_string(n / 3) + " marks");
        return count;
    }

    void EmitPath(const std::vector<Vec>& path) {
        const int n = static_cast<int>(path.size());
        std::vector<int> marks(n, 0);
        // The demonstration counts no laps: its path needs no marks.
        const int count = use_ == TrackUse::Race ? MarkCount() : 0;
        // Marks are spread by index over the path: 4 marks on 80 points land on points 0, 20, 40
        // and 60, numbered 1 to 4. All other points carry 0.
        for (int mark = 1; mark <= count; ++mark) marks[(mark - 1) * n / count] = mark;
        // Each path point carries its mark and its index, counted from 1.
        for (int i = 0; i < n; ++i) Add(trackkind::PathPoint, path[i], marks[i], i + 1);
        if (use_ == TrackUse::Demonstration)
            for (const Vec& p : path)
                if (!OnScreen(p)) Fail(source_.gridLine, "the demonstration's path leaves the screen");
    }

    void EmitCheckLines() {
        if (use_ == TrackUse::Demonstration) return;
        const int n = static_cast<int>(lap_.size());
        const int count = source_.checkLines;
        const int line = source_.checkLinesLine ? source_.checkLinesLine : source_.gridLine;
        // The lower bound is 3 lines; the upper bound is half the lap's cells.
        if (count < 3 || count > n / 2)
            Fail(line, "a lap of " + std::to_string(n) + " cells takes 3 to " + std::to_string(n / 2) + " check lines");
        // Cell 0 is taken first, so no check line lands on the start and every later line goes in
        // increasing lap order.
        std::vector<int> taken{0};  // the start line's cell
        for (int index = 0; index < count; ++index) {
            // Each line aims at the middle of an equal share of the lap. On a 20-cell lap, 4 lines
            // aim at cells 3, 8, 13 and 18, because 2.5, 7.5, 12.5 and 17.5 round up.
            const int ideal = static_cast<int>(std::lround((index + 0.5) * n / count)) % n;
            const int at = StraightNear(ideal, taken);
            taken.push_back(at);
            Add(trackkind::CheckLine, CellCentre(lap_[at]), 0, index);
        }
    }

    // A driver cutting a bend may miss a zone centred on it: prefer a straight close by,
    // keeping the lines in lap order.
    int StraightNear(int ideal, const std::vector<int>& taken) const {
        const int n = static_cast<int>(lap_.size());
        // Tries the ideal cell, then one and two cells to either side. It skips cells at or before
        // the last one taken and cells past the lap's end.
        for (const int shift : {0, 1, -1, 2, -2}) {
            const int at = ideal + shift;
            if (at <= taken.back() || at >= n) continue;
            if (!IsBend(KindAt(lap_[static_cast<std::size_t>(at)]))) return at;
        }
        // If every try is a bend or out of range, it takes the ideal cell or the cell after the
        // last one taken, whichever comes later.
        return std::max(ideal, taken.back() + 1);
    }

    // --- scenery ---

    double DistanceToPath(Vec p, const std::vector<Vec>& path) const {
        // Shortest distance to the closed polyline, segment by segment, including last point to
        // first. t clamps the projection to the segment's ends, and a zero-length segment measures
        // to its point.
        double best = 1e18;
        for (std::size_t i = 0; i < path.size(); ++i) {
            const Vec a = path[i], b = path[(i + 1) % path.size()];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double len2 = dx * dx + dy * dy;
            const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
            best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
        }
        return best;
    }

    double DistanceToCentreLines(Vec p) const {
        double best = 1e18;
        // Lap cells more than a cell away on either axis are skipped. For the rest, the point is
        // clamped into the cell and the distance moved is added: a point 30 px left of a cell
        // counts 30 plus the centre-line distance at the cell's left edge.
        for (const Cell& cell : lap_) {
            const Vec o = CellOrigin(cell);
            const Vec local{p.x - o.x, p.y - o.y};
            if (local.x < -kCell || local.y < -kCell || local.x > 2 * kCell || local.y > 2 * kCell) continue;
            const Vec clamped{std::clamp(local.x, 0.0, double(kCell)), std::clamp(local.y, 0.0, double(kCell))};
            const double outside = std::hypot(local.x - clamped.x, local.y - clamped.y);
            best = std::min(best, outside + DistanceToCentreLine(KindAt(cell), clamped));
        }
        return best;
    }

    void EmitScenery(const std::vector<Vec>& path) {
        for (const Scenery& s : source_.scenery) {
            // Cell units become pixels from the origin: 1.5 becomes 384 px.
            const Vec at{source_.origin.x + s.cells.x * kCell, source_.origin.y + s.cells.y * kCell};
            if (s.kind->obstacle) {
                // An obstacle counts as a circle of half its picture's diagonal, so 72x72 gives
                // about 50.9 px.
                const double radius = std::hypot(s.kind->width, s.kind->height) / 2;
                // The obstacle's edge must stay 40 px clear of both the road's middle line and the
                // drivers' path.
                const double clearance = std::min(DistanceToCentreLines(at), DistanceToPath(at, path)) - radius;
                if (clearance < kObstacleClearance)
                    Fail(s.line, std::string(s.kind->name) + " stands in the way: keep it " +
                                     std::to_string(int(kObstacleClearance)) + " px clear of the road's middle");
                if (InRunOff(at, radius))
                    Fail(s.line, std::string(s.kind->name) + " stands in the run-off after the finish line");
                Add(trackkind::Obstacle, at, 0, s.kind->param2);
                obstacles_.push_back({at, radius, s.line});
            } else {
                // Paints get no clearance check and are not remembered as obstacles.
                Add(s.kind->fileKind, at);
            }
        }
    }

    // --- scenery filled in from the track's style ---

    static uint32_t Hash(int col, int row, int salt) {
        // Unsigned arithmetic wraps, so the same grid always fills the same way. Different salts
        // give separate draws for one cell.
        uint32_t h = static_cast<uint32_t>(col) * 73856093u ^ static_cast<uint32_t>(row) * 19349663u ^
                     static_cast<uint32_t>(salt) * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return h;
    }

    bool NextToLap(Cell cell) const {
        // Tests the eight neighbours, diagonals included, and the cell itself.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (KindAt({cell.col + dx, cell.row + dy})) return true;
        return false;
    }

    // The fan a finished car may roll along: straight ahead of the finish line, spreading a
    // little with the way each car faced as it crossed.
    bool InRunOff(Vec p, double radius) const {
        if (use_ != TrackUse::Race) return false;
        // Works in the start line's frame: along is the distance ahead of the line, and lateral is
        // the distance off its axis. Example: a 50 px obstacle 500 px ahead is inside when it is
        // less than 120 + 50 + 500·0.18 = 260 px off the axis.
        const Vec line = CellCentre(*source_.start);
        const Vec f = Forward();
        const double along = (p.x - line.x) * f.x + (p.y - line.y) * f.y;
        const double lateral = std::abs((p.x - line.x) * f.y - (p.y - line.y) * f.x);
        return along > -radius && along < kRunOffLength + radius &&
               lateral < kRunOffHalfWidth + radius + std::max(along, 0.0) * kRunOffSpread;
    }

    bool ObstacleFits(Vec at, double radius, const std::vector<Vec>& path) const {
        // Filled obstacles need kFilledClearance, 60 px beyond the road's half width. They must
        // also miss the run-off, the slots and earlier obstacles, and may overlap a neighbour by 8
        // px.
        if (std::min(DistanceToCentreLines(at), DistanceToPath(at, path)) - radius < kFilledClearance) return false;
        if (InRunOff(at, radius)) return false;
        for (int slot = 1; slot <= SlotCount(); ++slot) {
            const Vec s = SlotAt(slot);
            if (std::hypot(s.x - at.x, s.y - at.y) < radius + kSlotClearance) return false;
        }
        for (const PlacedObstacle& o : obstacles_)
            if (std::hypot(o.at.x - at.x, o.at.y - at.y) < o.radius + radius - kSceneryOverlap) return false;
        return true;
    }

    // A wall piece alone looks like a stray bar: walls go up as a run of pieces end to end,
    // each piece where it fits.
    void PlaceFilled(const SceneryKind& kind, Vec at, const std::vector<Vec>& path) {
        // Only the two named wall kinds count as walls. A wide piece steps along x by its width
        // and a tall one along y by its height, so horwall pieces sit 128 px apart.
        const bool wall = kind.fileKind == trackkind::Obstacle && (kind.name == "horwall" || kind.name == "vertwall");
        const Vec step = !wall ? Vec{} : kind.width > kind.height ? Vec{double(kind.width), 0} : Vec{0, double(kind.height)};
        const double radius = std::hypot(kind.width, kind.height) / 2;
        // kWallRun 3 gives pieces −1, 0 and 1 around the drawn point; other kinds place a single
        // piece at 0. Each piece is tested alone, so a wall may come out shorter.
        for (int piece = wall ? -kWallRun / 2 : 0; piece <= (wall ? kWallRun / 2 : 0); ++piece) {
            const Vec p{at.x + step.x * piece, at.y + step.y * piece};
            if (!ObstacleFits(p, radius, path)) continue;
            Add(trackkind::Obstacle, p, 0, kind.param2);
            // Recorded with the grid line since the piece comes from no source line. Later fills
            // keep clear of it.
            obstacles_.push_back({p, radius, source_.gridLine});
        }
    }

    bool PaintFits(Vec at, const SceneryKind& kind) const {
        // Paints keep off the drawn road only, by its half width plus half their diagonal. They
        // ignore the path, the slots and other scenery.
        return DistanceToCentreLines(at) > kRoadHalfWidth + std::hypot(kind.width, kind.height) / 2;
    }

    // Every grass cell touching the road gets up to two obstacles of the style and a paint,
    // at places drawn from the cell's position, wherever they fit.
    void FillScenery(const std::vector<Vec>& path) {
        const SceneryStyle* style = source_.style;
        if (!style) return;
        int columns = 0;
        for (const std::string& row : source_.rows) columns = std::max(columns, static_cast<int>(row.size()));
        const int rows = static_cast<int>(source_.rows.size());
        constexpr Vec kQuarters[] = {{-64, -64}, {64, 64}, {64, -64}, {-64, 64}};
        // Scans one ring of cells beyond the grid's rows and its widest row, because grass beside
        // an edge cell lies outside the grid.
        for (int row = -1; row <= rows; ++row)
            for (int col = -1; col <= columns; ++col) {
                const Cell cell{col, row};
                if (KindAt(cell) || !NextToLap(cell)) continue;
                const Vec centre = CellCentre(cell);
                const uint32_t pick = Hash(col, row, 1);
                for (int k = 0; k < 2; ++k) {
                    const uint32_t h = Hash(col, row, 2 + k);
                    // pick chooses the quarters, and k = 1 takes the entry after k = 0's. For
                    // example, pick%4 = 2 gives (64,−64) and then (−64,64).
                    const Vec quarter = kQuarters[(pick + static_cast<uint32_t>(k)) % 4];
                    // Each obstacle is moved −20..20 px on each axis from its quarter's centre,
                    // using separate bits of its hash. The bits from 16 up pick the kind.
                    const Vec at{centre.x + quarter.x + static_cast<double>(h % 41) - 20,
                                 centre.y + quarter.y + static_cast<double>((h >> 8) % 41) - 20};
                    const SceneryKind& kind = *style->obstacles[(h >> 16) % style->obstacles.size()];
                    PlaceFilled(kind, at, path);
                }
                const uint32_t h = Hash(col, row, 5);
                const SceneryKind& paint = *style->paints[h % style->paints.size()];
                // The paint may land anywhere within 80 px of the cell's centre on each axis.
                const Vec at{centre.x + static_cast<double>((h >> 8) % 161) - 80,
                             centre.y + static_cast<double>((h >> 16) % 161) - 80};
                if (PaintFits(at, paint)) Add(paint.fileKind, at);
            }
    }

    // Not owned: the text must outlive the Compiler, as it does within CompileTrack's call.
    std::string_view text_;
    TrackUse use_;
    Source source_;
    // Lap cells in driving order, start cell first.
    std::vector<Cell> lap_;
    std::vector<TTrackItem> items_;
    // An obstacle as a circle, with the source line to blame if a start slot falls inside it.
    struct PlacedObstacle {
        Vec at;
        double radius;
        int line;
    };
    std::vector<PlacedObstacle> obstacles_;
};

}  // namespace

CompiledTrack CompileTrack(std::string_view text, std::string_view sourceName, TrackUse use) {
    try {
        // A failure returns an otherwise empty result whose error reads name:line: message.
        return Compiler(text, use).Run();
    } catch (const SourceFault& fault) {
        CompiledTrack failed;
        failed.error = std::string(sourceName) + ":" + std::to_string(fault.line) + ": " + fault.message;
        failed.errorLine = fault.line;
        return failed;
    }
}

CompiledTrack CompileTrackFile(const std::filesystem::path& file, std::string_view sourceName, TrackUse use) {
    // Refusals before compiling carry no line number.
    auto refused = [&](const std::string& why) {
        CompiledTrack failed;
        failed.error = std::string(sourceName) + ": " + why;
        return failed;
    };
    std::error_code error;
    // Non-regular files and files over the size limit are refused before any reading.
    if (!std::filesystem::is_regular_file(file, error)) return refused("not a track source file");
    const auto size = std::filesystem::file_size(file, error);
    if (error) return refused("the file cannot be read");
    if (size > kMaxTrackSourceBytes)
        return refused("the file is larger than " + std::to_string(kMaxTrackSourceBytes / 1024) + " KB");
    // Binary mode hands the bytes over unchanged. Parse's trimming removes a trailing '\r' from
    // each line.
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) return refused("the file cannot be read");
    return CompileTrack(text, sourceName, use);
}

}  // namespace zb::tracks
