/*
 * Computes where the 800x600 surface sits inside a drawable area, maps pointer positions back onto
 * the surface, and picks a window zoom. WindowToSurface builds on FitSurface.
 */
#include "platform/SurfaceMapping.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"

namespace zb {

SurfaceFit FitSurface(int drawableWidth, int drawableHeight) {
    SurfaceFit fit;
    // An empty drawable gives scale 1 with zero size and offsets.
    if (drawableWidth <= 0 || drawableHeight <= 0) return fit;
    const float sx = static_cast<float>(drawableWidth) / kScreenWidth;
    const float sy = static_cast<float>(drawableHeight) / kScreenHeight;
    fit.scale = std::min(sx, sy);
    // For a 1920x1080 drawable, the scale is min(2.4, 1.8) = 1.8, so the picture is 1440x1080 at
    // offset 240,0. The min with the drawable size guards against float rounding.
    fit.width = std::min(drawableWidth, static_cast<int>(std::floor(kScreenWidth * fit.scale)));
    fit.height = std::min(drawableHeight, static_cast<int>(std::floor(kScreenHeight * fit.scale)));
    fit.offsetX = (drawableWidth - fit.width) / 2;
    fit.offsetY = (drawableHeight - fit.height) / 2;
    return fit;
}

Point WindowToSurface(int windowX, int windowY, int windowWidth, int windowHeight, int drawableWidth,
                      int drawableHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    const SurfaceFit fit = FitSurface(drawableWidth, drawableHeight);
    // With a 1280x720 window and a 2560x1440 drawable, the density is 2. Only the width is used,
    // and it serves both axes.
    const float density = static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
    const float px = static_cast<float>(windowX) * density;
    const float py = static_cast<float>(windowY) * density;
    const int x = static_cast<int>(std::floor((px - static_cast<float>(fit.offsetX)) / fit.scale));
    const int y = static_cast<int>(std::floor((py - static_cast<float>(fit.offsetY)) / fit.scale));
    // Clicks on the black bars land on the nearest edge of the surface.
    return {std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)};
}

int WindowZoomFor(float dpi, int usableWidth, int usableHeight) {
    constexpr float kOrdinaryDpi = 96.0f;
    // A dpi of 144 gives lround(1.5) = 2, and a dpi of 192 gives 2.
    const int wanted = std::max(1, static_cast<int>(std::lround(dpi / kOrdinaryDpi)));
    const int fits = std::min(usableWidth / kScreenWidth, usableHeight / kScreenHeight);
    // On a 1920x1080 desktop, fits = min(2, 1) = 1, so the zoom is 1. A desktop smaller than the
    // surface still gets zoom 1.
    return std::clamp(wanted, 1, std::max(1, fits));
}

}  // namespace zb
