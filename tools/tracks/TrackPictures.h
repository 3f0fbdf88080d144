#pragma once
// Pictures of a track file for the build: a review map (SVG), the menu backdrop's road, and
// PNG files of the track choice page's previews (track/TrackPreview.h).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "track/TrackFile.h"
#include "track/TrackPreview.h"

namespace zb::tracks {

// The whole track at 1:4: road cells, obstacles, paints, check lines (numbered), the finish
// line, the path with its marks, and the start slots.
std::string RenderMapSvg(const std::vector<TTrackItem>& items);

// The road of a track at 1:1 in track-file pixels, as an SVG group: the menu backdrop draws
// the demonstration's road with it, so the demonstration cars drive on the painted road.
std::string RenderBackdropRoadSvg(const std::vector<TTrackItem>& items);

// Throws std::runtime_error when the file cannot be written.
void WritePng(const std::filesystem::path& file, const Rgba& picture);

}  // namespace zb::tracks
