#pragma once
// Where the 800x600 surface lies in a window of any size: scaled to fit, kept 4:3, centred
// with black bars (letterbox or pillarbox). Pointer positions are mapped back through it.
#include "platform/Window.h"

namespace zb {

struct SurfaceFit {
    float scale = 1.0f;  // drawable pixels per surface pixel
    int offsetX = 0;     // top-left of the picture, drawable pixels
    int offsetY = 0;
    int width = 0;       // the picture's size, drawable pixels
    int height = 0;
};

// The fit inside a drawable area (the renderer's output, in pixels).
SurfaceFit FitSurface(int drawableWidth, int drawableHeight);

// A pointer position in window coordinates (which differ from drawable pixels on high-density
// screens) to surface coordinates, clamped to the surface.
Point WindowToSurface(int windowX, int windowY, int windowWidth, int windowHeight, int drawableWidth,
                      int drawableHeight);

// The whole-number zoom for the windowed 800x600 surface on a desktop of the given density
// (dots per inch) and usable size: large enough to read on a high-density screen, never more
// than fits.
int WindowZoomFor(float dpi, int usableWidth, int usableHeight);

}  // namespace zb
