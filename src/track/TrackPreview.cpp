/*
 * Renders a track preview as an RGBA picture. The whole picture is first filled with grass, and
 * the road cells' bounding box is fitted and centred within a 12-pixel margin. Road pieces are
 * drawn on top, then scenery obstacles last as discs. View maps between picture pixels and track
 * coordinates in both directions, and Painter owns the pixels until Take hands them over.
 * RenderBrokenTrackPreview draws a fixed scene that uses no records.
 */
#include "track/TrackPreview.h"

#include <algorithm>
#include <cmath>

#include "track/RoadCells.h"
#include "track/Scenery.h"

namespace zb::tracks {
namespace {

constexpr double kMargin = 12;
constexpr uint32_t kRoadColour = 0x5a5d63, kKerbColour = 0xf2f2f2;

bool IsRoad(int kind) { return kind >= trackkind::FirstRoadPart && kind <= trackkind::LastRoadPart; }

// Grass with a little seamless-looking texture from a pixel hash.
uint32_t GrassAt(int px, int py) {
    // A hash of the pixel position, so a given pixel always gets the same shade. About one pixel
    // in five takes the light green and a few of the rest the dark one.
    const uint32_t hash = (static_cast<uint32_t>(px) * 73856093u) ^ (static_cast<uint32_t>(py) * 19349663u);
    return (hash >> 7) % 5 == 0 ? 0x5fae45 : (hash >> 11) % 7 == 0 ? 0x3f8230 : 0x4f9a3a;
}

uint32_t ObstacleColour(int kind) {
    if (kind == 5) return 0xb55a3c;   // house
    if (kind >= 8) return 0x9a9ca0;   // rock, arch, walls
    if (kind >= 6) return 0x2a5e26;   // fir trees
    return 0x33702a;                  // trees
}

// Track-file coordinates onto the picture.
struct View {
    double left = 0, top = 0, scale = 1, offsetX = 0, offsetY = 0;
    // Maps a pixel's centre into the world; FirstPixelX is its inverse, floored. With left 0,
    // scale 0.5 and offsetX 12, world x 100 gives pixel 61, whose centre lies at 99, so the range
    // starts at or just before from.
    double WorldX(int px) const { return left + (px + 0.5 - offsetX) / scale; }
    double WorldY(int py) const { return top + (py + 0.5 - offsetY) / scale; }
    // The pixels whose centres may lie in [from, to] of the world.
    int FirstPixelX(double from) const { return static_cast<int>(std::floor((from - left) * scale + offsetX - 0.5)); }
    int FirstPixelY(double from) const { return static_cast<int>(std::floor((from - top) * scale + offsetY - 0.5)); }
};

View Fit(const std::vector<TTrackItem>& items, int width, int height) {
    double left = 1e18, top = 1e18, right = -1e18, bottom = -1e18;
    for (const TTrackItem& item : items) {
        // Only road parts count, each taken as a kCell square from its X, Y corner, so scenery
        // outside the road may fall off the picture.
        if (!IsRoad(item.Kind)) continue;
        left = std::min(left, double(item.X));
        top = std::min(top, double(item.Y));
        right = std::max(right, double(item.X) + kCell);
        bottom = std::max(bottom, double(item.Y) + kCell);
    }
    // With no road part the box is still inverted; a one-cell box keeps the scale finite.
    if (left > right) left = 0, top = 0, right = kCell, bottom = kCell;
    View view;
    view.left = left;
    view.top = top;
    // One scale for both axes keeps cells square, and the box is centred. A 1000 x 500 box in 256
    // x 224 gives scale min(232/1000, 200/500) = 0.232, offsetX 12 and offsetY 54.
    view.scale = std::min((width - 2 * kMargin) / (right - left), (height - 2 * kMargin) / (bottom - top));
    view.offsetX = (width - (right - left) * view.scale) / 2;
    view.offsetY = (height - (bottom - top) * view.scale) / 2;
    return view;
}

class Painter {
public:
    // Pixels start zeroed; both render functions set every pixel before calling Take.
    Painter(int width, int height) : picture_{width, height, std::vector<uint8_t>(std::size_t(width) * height * 4)} {}

    // Calls paint(px, py) for every pixel of the picture whose centre may lie in the world box.
    template <class Paint>
    void ForPixelsIn(const View& view, double x0, double y0, double x1, double y1, Paint paint) {
        // The range reaches one pixel past the last centre before x1 and is clamped to the
        // picture, so a record far off the picture loops over nothing.
        const int firstX = std::max(0, view.FirstPixelX(x0)), lastX = std::min(picture_.width - 1, view.FirstPixelX(x1) + 1);
        const int firstY = std::max(0, view.FirstPixelY(y0)), lastY = std::min(picture_.height - 1, view.FirstPixelY(y1) + 1);
        for (int py = firstY; py <= lastY; ++py)
            for (int px = firstX; px <= lastX; ++px) paint(px, py);
    }

    void Set(int px, int py, uint32_t colour) {
        // Bytes go red, green, blue from a 0xRRGGBB colour, then an opaque alpha; px and py must
        // lie inside the picture.
        uint8_t* out = &picture_.pixels[(static_cast<std::size_t>(py) * picture_.width + px) * 4];
        out[0] = (colour >> 16) & 0xFF;
        out[1] = (colour >> 8) & 0xFF;
        out[2] = colour & 0xFF;
        out[3] = 0xFF;
    }

    // Moves the picture out and leaves the painter's copy empty, so it is called once, last.
    Rgba Take() { return std::move(picture_); }

private:
    Rgba picture_;
};

}  // namespace

Rgba RenderPreview(const std::vector<TTrackItem>& items, int width, int height) {
    const View view = Fit(items, width, height);
    Painter painter(width, height);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) painter.Set(px, py, GrassAt(px, py));

    // Where road pieces overlap, the first in the file shows: paint them last to first.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (!IsRoad(item->Kind)) continue;
        painter.ForPixelsIn(view, item->X, item->Y, item->X + kCell, item->Y + kCell, [&](int px, int py) {
            // Coordinates relative to the cell's top-left corner, as passed to OnRoad and
            // DistanceToCentreLine.
            const Vec local{view.WorldX(px) - item->X, view.WorldY(py) - item->Y};
            if (!OnRoad(item->Kind, local)) return;
            // The distance left to the road's edge. When it is under one picture pixel the pixel
            // becomes kerb, so the kerb stays about one pixel wide at any scale.
            const double edge = kRoadHalfWidth - DistanceToCentreLine(item->Kind, local);
            painter.Set(px, py, edge * view.scale < 1.0 ? kKerbColour : kRoadColour);
        });
    }

    // Scenery is drawn after the road so it covers it; only obstacle records are drawn, not
    // paints.
    for (const TTrackItem& item : items) {
        if (item.Kind != trackkind::Obstacle) continue;
        const SceneryKind* kind = FindObstacle(item.Param2);
        // A disc of half the obstacle's smaller side, or 5 when FindObstacle finds no kind. It is
        // never under 1.5 picture pixels, so small scenery stays visible.
        const double r = std::max(kind ? std::min(kind->width, kind->height) / 2.0 : 5, 1.5 / view.scale);
        const uint32_t colour = ObstacleColour(item.Param2);
        painter.ForPixelsIn(view, item.X - r, item.Y - r, item.X + r, item.Y + r, [&](int px, int py) {
            if (std::hypot(view.WorldX(px) - item.X, view.WorldY(py) - item.Y) <= r) painter.Set(px, py, colour);
        });
    }
    return painter.Take();
}

Rgba RenderBrokenTrackPreview(int width, int height) {
    constexpr uint32_t kBarrierRed = 0xd8322a, kBarrierWhite = 0xf2f2f2;
    Painter painter(width, height);
    // At 256 x 224 the road band spans rows 84..139 and the gap columns 115..139, and stripe is
    // max(4, 56 / 6) = 9.
    const int roadTop = height * 3 / 8, roadBottom = height * 5 / 8;
    const int gapLeft = width * 9 / 20, gapRight = width * 11 / 20;
    const int stripe = std::max(4, (roadBottom - roadTop) / 6);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            uint32_t colour = GrassAt(px, py);
            const bool onRoadBand = py >= roadTop && py < roadBottom;
            if (onRoadBand && (px < gapLeft || px >= gapRight))
                colour = py == roadTop || py == roadBottom - 1 ? kKerbColour : kRoadColour;
            // A stripe-wide column just left of the gap, reaching a stripe above and below the
            // band and painted over the road's broken end.
            const bool barrier = py >= roadTop - stripe && py < roadBottom + stripe && px >= gapLeft - stripe &&
                                 px < gapLeft;
            if (barrier) colour = ((py - roadTop) / stripe) % 2 == 0 ? kBarrierRed : kBarrierWhite;
            painter.Set(px, py, colour);
        }
    return painter.Take();
}

}  // namespace zb::tracks
