/*
 * Draws track-file records as pictures. RenderMapSvg builds a review map at 1:4: a grass rectangle
 * sized from the bounding box of all records, the road cell shapes, the computer path with its
 * marked points, then obstacles, check lines, the finish line, start slots and paints.
 * RenderBackdropRoadSvg joins every road cell's centre line and the closed path outline into one
 * path and strokes it in layers. WritePng encodes an RGBA picture with libpng.
 */
#include "TrackPictures.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "track/RoadCells.h"
#include "track/Scenery.h"

namespace zb::tracks {
namespace {

struct Box {
    // The box starts inverted, so the first Add sets all four edges; a box that receives no point
    // stays inverted.
    double left = 1e18, top = 1e18, right = -1e18, bottom = -1e18;
    void Add(double x, double y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

bool IsRoad(int kind) { return kind >= trackkind::FirstRoadPart && kind <= trackkind::LastRoadPart; }

// A road cell adds its whole square, while any other record adds only its anchor point. With no
// records, the box becomes a single cell at the origin.
Box TrackBox(const std::vector<TTrackItem>& items) {
    Box box;
    for (const TTrackItem& item : items) {
        if (IsRoad(item.Kind)) {
            box.Add(item.X, item.Y);
            box.Add(item.X + kCell, item.Y + kCell);
        } else {
            box.Add(item.X, item.Y);
        }
    }
    if (box.left > box.right) box = {0, 0, kCell, kCell};
    return box;
}

// Keys are obstacle Param2 numbers, as in the scenery table; kinds 1 to 4 and unknown numbers fall
// to the default colour.
const char* ObstacleColour(int kind) {
    switch (kind) {
    case 5: return "#b55a3c";             // house
    case 6: case 7: return "#2f6b2a";     // fir trees
    case 8: return "#8d8a84";             // rock
    case 9: return "#a8865a";             // arch
    case 10: case 11: return "#9a9ca0";   // walls
    default: return "#3f8230";            // trees
    }
}

// Straights are a band 2*kRoadHalfWidth wide across the middle of the cell, and bends are a
// quarter ring round the corner between radii in and out; any other kind gives an empty path.
// Example: for a corner at (kCell,0), sx is -1 and sy is 1, so the outline starts on the top edge
// at cx-out and arcs with sweep 0 to the right edge at cy+out.
std::string RoadPath(const TTrackItem& item) {
    std::ostringstream d;
    const double x = item.X, y = item.Y;
    const double in = kCell / 2.0 - kRoadHalfWidth, out = kCell / 2.0 + kRoadHalfWidth;
    if (item.Kind == road::Horizontal) {
        d << "M" << x << "," << y + in << "h" << kCell << "v" << 2 * kRoadHalfWidth << "h" << -kCell << "z";
    } else if (item.Kind == road::Vertical) {
        d << "M" << x + in << "," << y << "v" << kCell << "h" << 2 * kRoadHalfWidth << "v" << -kCell << "z";
    } else if (IsBend(item.Kind)) {
        const Vec c = BendCorner(item.Kind);
        const double cx = x + c.x, cy = y + c.y;
        const double sx = c.x == 0 ? 1 : -1, sy = c.y == 0 ? 1 : -1;  // towards the cell from the corner
        // outer arc from the horizontal edge to the vertical edge, then back along the inner arc
        d << "M" << cx + sx * out << "," << cy << "A" << out << "," << out << " 0 0 "
          << (sx * sy > 0 ? 1 : 0) << " " << cx << "," << cy + sy * out << "L" << cx << "," << cy + sy * in
          << "A" << in << "," << in << " 0 0 " << (sx * sy > 0 ? 0 : 1) << " " << cx + sx * in << "," << cy << "z";
    }
    return d.str();
}

// The middle of a cell's side, in cell-local pixels.
Vec SideMiddle(Side side) {
    switch (side) {
    case Side::Left: return {0, kCell / 2.0};
    case Side::Right: return {kCell, kCell / 2.0};
    case Side::Up: return {kCell / 2.0, 0};
    case Side::Down: return {kCell / 2.0, kCell};
    }
    // Reached only for a value outside the four sides.
    return {};
}

// The centre line of a road cell: from the middle of one side it joins to the middle of the
// other, straight or as a quarter circle round the bend's corner.
std::string CentreLine(const TTrackItem& item) {
    // The sides are collected in the fixed order Left, Up, Right, Down, and a kind that joins
    // anything but exactly two sides draws nothing.
    std::vector<Side> sides;
    for (Side side : {Side::Left, Side::Up, Side::Right, Side::Down})
        if (Joins(item.Kind, side)) sides.push_back(side);
    if (sides.size() != 2) return "";
    const Vec a = SideMiddle(sides[0]), b = SideMiddle(sides[1]);
    std::ostringstream d;
    d << "M" << item.X + a.x << "," << item.Y + a.y;
    if (IsBend(item.Kind)) {
        const Vec c = BendCorner(item.Kind);
        // This is the cross product of corner-to-a and corner-to-b, and its sign picks the arc's
        // sweep. Example: LeftTop with its corner at (0,0) has a=(0,h) and b=(h,0), so turn is
        // -h*h and the sweep is 0.
        const double turn = (a.x - c.x) * (b.y - c.y) - (a.y - c.y) * (b.x - c.x);
        d << "A" << kCentreRadius << "," << kCentreRadius << " 0 0 " << (turn > 0 ? 1 : 0) << " ";
    } else {
        d << "L";
    }
    d << item.X + b.x << "," << item.Y + b.y;
    return d.str();
}

std::vector<const TTrackItem*> PathInOrder(const std::vector<TTrackItem>& items) {
    std::vector<const TTrackItem*> points;
    for (const TTrackItem& item : items)
        if (item.Kind == trackkind::PathPoint) points.push_back(&item);
    // Orders the points by Param2; the stable sort keeps points with the same number in file
    // order.
    std::stable_sort(points.begin(), points.end(), [](auto* a, auto* b) { return a->Param2 < b->Param2; });
    return points;
}

// The closed line through the path points the computer drivers aim at.
std::string PathOutline(const std::vector<TTrackItem>& items) {
    std::ostringstream path;
    // A non-zero tellp means a point was already written, so the first point gets M and every
    // later one gets L.
    for (const TTrackItem* p : PathInOrder(items)) path << (path.tellp() ? " L" : "M") << p->X << "," << p->Y;
    if (path.tellp()) path << " Z";
    return path.str();
}

}  // namespace

std::string RenderMapSvg(const std::vector<TTrackItem>& items) {
    const Box box = TrackBox(items);
    // The viewBox stays in track pixels with a 64-pixel margin, and the width and height
    // attributes divide by 4. Example: a box 2048 wide gives (2048+128)/4 = 544.
    const double margin = 64;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << std::lround((box.width() + 2 * margin) / 4)
        << "\" height=\"" << std::lround((box.height() + 2 * margin) / 4) << "\" viewBox=\"" << box.left - margin
        << " " << box.top - margin << " " << box.width() + 2 * margin << " " << box.height() + 2 * margin
        << "\" font-family=\"DejaVu Sans\">\n";
    svg << "<rect x=\"" << box.left - margin << "\" y=\"" << box.top - margin << "\" width=\""
        << box.width() + 2 * margin << "\" height=\"" << box.height() + 2 * margin << "\" fill=\"#4f9a3a\"/>\n";
    for (const TTrackItem& item : items) {
        if (!IsRoad(item.Kind)) continue;
        svg << "<rect x=\"" << item.X << "\" y=\"" << item.Y << "\" width=\"256\" height=\"256\" fill=\"none\" "
            << "stroke=\"#3f8230\" stroke-width=\"2\"/>\n";
        svg << "<path d=\"" << RoadPath(item) << "\" fill=\"#5a5d63\" stroke=\"#f2f2f2\" stroke-width=\"4\"/>\n";
    }
    // The marks are buffered so they are written after the dashed path line and appear on top of
    // it.
    std::ostringstream marks;
    for (const TTrackItem* p : PathInOrder(items)) {
        // A point with Param1 > 0 is a marked point: it gets a larger gold circle and an "m" label
        // with its number.
        marks << "<circle cx=\"" << p->X << "\" cy=\"" << p->Y << "\" r=\"" << (p->Param1 > 0 ? 14 : 7)
              << "\" fill=\"" << (p->Param1 > 0 ? "#f0b429" : "#ffffff") << "\"/>\n";
        if (p->Param1 > 0)
            marks << "<text x=\"" << p->X + 18 << "\" y=\"" << p->Y - 12 << "\" font-size=\"36\" fill=\"#f0b429\">m"
                  << p->Param1 << "</text>\n";
    }
    svg << "<path d=\"" << PathOutline(items) << "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"4\" "
        << "stroke-dasharray=\"16,12\"/>\n"
        << marks.str();
    for (const TTrackItem& item : items) {
        switch (item.Kind) {
        case trackkind::Obstacle: {
            const SceneryKind* kind = FindObstacle(item.Param2);
            // An obstacle number missing from the scenery table is drawn as a 10x10 square.
            const int w = kind ? kind->width : 10, h = kind ? kind->height : 10;
            // Obstacle kinds up to 7 get a corner radius of half the width (integer division), so
            // they draw rounded; the others get 4-pixel corners.
            svg << "<rect x=\"" << item.X - w / 2.0 << "\" y=\"" << item.Y - h / 2.0 << "\" width=\"" << w
                << "\" height=\"" << h << "\" rx=\"" << (item.Param2 <= 7 ? w / 2 : 4) << "\" fill=\""
                << ObstacleColour(item.Param2) << "\" stroke=\"#1d2733\" stroke-width=\"3\"/>\n";
            break;
        }
        case trackkind::CheckLine:
            svg << "<rect x=\"" << item.X - 88 << "\" y=\"" << item.Y - 88 << "\" width=\"176\" height=\"176\" "
                << "fill=\"none\" stroke=\"#2fb6a8\" stroke-width=\"6\"/>\n<text x=\"" << item.X - 80 << "\" y=\""
                << item.Y - 50 << "\" font-size=\"40\" fill=\"#2fb6a8\">c" << item.Param2 << "</text>\n";
            break;
        case trackkind::FinishLine:
            // The finish line is a 200x40 rectangle rotated by Param1 degrees about (X+100, Y).
            svg << "<rect x=\"" << item.X << "\" y=\"" << item.Y - 20 << "\" width=\"200\" height=\"40\" "
                << "transform=\"rotate(" << item.Param1 << " " << item.X + 100 << " " << item.Y << ")\" "
                << "fill=\"none\" stroke=\"#e4572e\" stroke-width=\"6\"/>\n";
            break;
        case trackkind::StartSlot:
            // Each start slot is rotated by Param1 about its own position, and its Param2 is
            // written over it as a number.
            svg << "<g transform=\"rotate(" << item.Param1 << " " << item.X << " " << item.Y << ")\">"
                << "<rect x=\"" << item.X - 23 << "\" y=\"" << item.Y - 13 << "\" width=\"46\" height=\"26\" "
                << "fill=\"#e4572e\" stroke=\"#ffffff\" stroke-width=\"2\"/></g>\n<text x=\"" << item.X - 8
                << "\" y=\"" << item.Y + 10 << "\" font-size=\"26\" fill=\"#ffffff\">" << item.Param2 << "</text>\n";
            break;
        // The paint record kinds from the scenery table are drawn as small pink dots.
        case 50: case 51: case 52: case 53: case 54:
            svg << "<circle cx=\"" << item.X << "\" cy=\"" << item.Y << "\" r=\"12\" fill=\"#e9a0d0\"/>\n";
            break;
        default: break;
        }
    }
    svg << "</svg>\n";
    return svg.str();
}

void WritePng(const std::filesystem::path& file, const Rgba& picture) {
    // The unique_ptr closes the file on every exit, including the throws below.
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp returns 0 when first called; any later libpng error jumps back here, and the
    // structures are destroyed before the throw.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot encode " + file.string());
    }
    png_init_io(png, out.get());
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < picture.height; ++row)
        png_write_row(png, &picture.pixels[static_cast<std::size_t>(row) * picture.width * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

std::string RenderBackdropRoadSvg(const std::vector<TTrackItem>& items) {
    std::string centre;
    for (const TTrackItem& item : items)
        if (IsRoad(item.Kind)) centre += CentreLine(item);
    // The cars cut the bends, even inside the lines between their path points: the road covers
    // the whole area the path goes round as well, as a paved infield. One path for all of it, so
    // the joins are drawn without a seam.
    const std::string road = centre + PathOutline(items);
    // The layers are a shadow 10 pixels wider, offset by (3,4), then a light edge at full road
    // width, then asphalt 10 narrower, which leaves a 5-pixel edge on each side.
    const double width = 2 * kRoadHalfWidth;
    auto layer = [&](const char* colour, double strokeWidth, const char* extra) {
        // Fill and stroke share one colour and the fill uses the nonzero rule, so the area inside
        // the closed path outline is painted the same as the road band.
        return "<path d=\"" + road + "\" fill=\"" + colour + "\" fill-rule=\"nonzero\" stroke=\"" + colour +
               "\" stroke-width=\"" + std::to_string(strokeWidth) + "\"" + extra + "/>\n";
    };
    std::ostringstream svg;
    svg << "<g fill=\"none\" stroke-linejoin=\"round\">\n"
        << layer("#000000", width + 10, " opacity=\"0.18\" transform=\"translate(3 4)\"")
        << layer("#f2f2f2", width, "") << layer("#5a5d63", width - 10, "")
        << "<path d=\"" << centre << "\" stroke=\"#f2f2f2\" stroke-opacity=\"0.8\" stroke-width=\"3\" stroke-dasharray=\"24 20\"/>\n"
        << "</g>\n";
    return svg.str();
}

}  // namespace zb::tracks
