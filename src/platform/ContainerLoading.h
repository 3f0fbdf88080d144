#pragma once
// The steps every picture loader shares: open the container, check each sheet's size from its
// header (and all of them together) before it is decoded, make each picture with a
// backend-specific decoder, check its tile size, and fill the list only when all went well.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/ImageList.h"
#include "platform/OilArchive.h"

namespace zb {

// Makes a picture from a sheet's bytes: sets width, height and texture; throws on failure.
using SheetDecoder = std::function<Picture(const OilEntry& entry, const std::vector<uint8_t>& bytes)>;

// Replaces the list's contents with the container's pictures. On any failure the list is left
// empty, the reason goes to stderr, and false is returned.
bool LoadPictureContainer(ImageList& list, const std::filesystem::path& container, const SheetDecoder& decode);

}  // namespace zb
