#pragma once
// How a tile with transparency is drawn cheaply by a renderer that blends on the CPU: cut into
// rectangles, its opaque parts copied, its translucent parts blended, and what is wholly
// transparent left out. Every pixel lands exactly as if the whole tile were blended, since
// blending an opaque pixel copies it and blending a transparent one changes nothing.
//
// Each rectangle is one more copy call, so the cut is chosen by cost: the tile is cut into
// bands of rows (bands with the same cuts joined), and the band height with the lowest cost
// wins, the whole tile blended in one piece included.
#include <cstdint>
#include <vector>

namespace zb {

struct TilePart {
    int x = 0, y = 0, w = 0, h = 0;  // relative to the tile's top-left corner
    bool opaque = false;             // every pixel opaque: may be copied without blending
    bool operator==(const TilePart&) const = default;
};

struct TilePlan {
    std::vector<TilePart> parts;
    // Estimated cost in processor instructions (see TilePlan.cpp), for comparing cuts.
    double cost = 0;
};

// Plans a w x h tile of 0xAARRGGBB pixels, rows `pitch` pixels apart.
TilePlan PlanTile(const uint32_t* pixels, int pitch, int w, int h);

}  // namespace zb
