#pragma once
// Pictures of a track file: a review map (SVG) and the small preview of the track choice page.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "track/TrackFile.h"

namespace zb::tracks {

// The whole track at 1:4: road cells, obstacles, paints, check lines (numbered), the finish
// line, the path with its marks, and the start slots.
std::string RenderMapSvg(const std::vector<TTrackItem>& items);

// The road of a track at 1:1 in track-file pixels, as an SVG group: the menu backdrop draws
// the demonstration's road with it, so the demonstration cars drive on the painted road.
std::string RenderBackdropRoadSvg(const std::vector<TTrackItem>& items);

struct Rgba {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // 4 bytes a pixel, rows top to bottom
};

// Road and scenery seen small, scaled to fit the picture.
Rgba RenderPreview(const std::vector<TTrackItem>& items, int width, int height);

// Throws std::runtime_error when the file cannot be written.
void WritePng(const std::filesystem::path& file, const Rgba& picture);

}  // namespace zb::tracks
