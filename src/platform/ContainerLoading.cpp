/*
 * Loads a picture container in two passes. First CheckSheetSizes reads every sheet's header and
 * caps the running pixel total before anything is decoded. Then each entry goes through the
 * caller's decoder, gets its name and tile size from the entry, and must pass CheckTileSize.
 * Pictures reach the list only after the whole loop succeeds.
 */
#include "platform/ContainerLoading.h"

#include <iostream>

namespace zb {

namespace {

// A tile must be at least 1x1 and no larger than its sheet; for example, 32x32 tiles on a 16x64
// sheet fail on width.
void CheckTileSize(const Picture& p) {
    if (p.tileWidth <= 0 || p.tileHeight <= 0 || p.tileWidth > p.width || p.tileHeight > p.height)
        throw OilError("picture \"" + p.name + "\": tile " + std::to_string(p.tileWidth) + "x" +
                       std::to_string(p.tileHeight) + " does not fit its " + std::to_string(p.width) + "x" +
                       std::to_string(p.height) + " sheet");
}

// Every sheet's size from its header, each and all together, before any is decoded.
void CheckSheetSizes(const OilArchive& archive) {
    uint64_t pixels = 0;
    for (const OilEntry& entry : archive.entries()) {
        const ImageSize sheet = ReadPngSize(archive.readStart(entry.file, kPngHeaderBytes));
        // Both sides are widened to 64 bits before multiplying, so large header sizes cannot
        // overflow; the cap is tested after each sheet, so the loop stops at the first one that
        // crosses it.
        pixels += static_cast<uint64_t>(sheet.width) * static_cast<uint64_t>(sheet.height);
        if (pixels > kMaxContainerPixels)
            throw OilError("the pictures add up to more than " + std::to_string(kMaxContainerPixels >> 20) +
                           " million pixels");
    }
}

}  // namespace

bool LoadPictureContainer(ImageList& list, const std::filesystem::path& container, const SheetDecoder& decode) {
    // Cleared first, so any failure, which returns before anything is added, leaves the list
    // empty.
    list.clear();
    std::vector<Picture> pictures;
    try {
        const OilArchive archive(container);
        CheckSheetSizes(archive);
        for (const OilEntry& entry : archive.entries()) {
            // Whatever name or tile size the decoder set is overwritten from the entry.
            Picture p = decode(entry, archive.read(entry.file));
            p.name = entry.name;
            p.tileWidth = entry.tileWidth;
            p.tileHeight = entry.tileHeight;
            CheckTileSize(p);
            pictures.push_back(std::move(p));
        }
    } catch (const std::exception& e) {
        std::cerr << "Picture container " << container.string() << ": " << e.what() << "\n";
        return false;
    }
    for (Picture& p : pictures) list.add(std::move(p));
    return true;
}

}  // namespace zb
