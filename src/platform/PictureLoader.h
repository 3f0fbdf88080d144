#pragma once
// Fills an image list from a picture container (".oil": a zip archive of PNG sheets with an
// "index.txt" naming each picture and its tile size; see tools/art for the writer).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ImageList.h"

namespace zb {

class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // On failure the list is left empty and false is returned.
    virtual bool Load(ImageList& list, const std::filesystem::path& container) = 0;

    // Appends a one-tile picture the game drew itself: `rgba` holds 4 bytes a pixel, rows top
    // to bottom. Without a renderer only its size is kept.
    virtual const Picture& AddPixels(ImageList& list, std::string name, int width, int height,
                                     const std::vector<uint8_t>& rgba) {
        (void)rgba;
        return list.add(SizedPicture(std::move(name), width, height));
    }

protected:
    static Picture SizedPicture(std::string name, int width, int height) {
        Picture p;
        p.name = std::move(name);
        p.width = p.tileWidth = width;
        p.height = p.tileHeight = height;
        return p;
    }
};

}  // namespace zb
