#pragma once
// Fills an image list from a picture container (".oil": a zip archive of PNG sheets with an
// "index.txt" naming each picture and its tile size; see tools/art for the writer).
#include <filesystem>

#include "platform/ImageList.h"

namespace zb {

class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // On failure the list is left empty and false is returned.
    virtual bool Load(ImageList& list, const std::filesystem::path& container) = 0;
};

}  // namespace zb
