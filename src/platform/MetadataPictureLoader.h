#pragma once
// Loads a picture container for sizes only: no pixels are decoded and no textures made.
// For headless runs (tests, the race runner), where nothing is drawn.
#include "platform/PictureLoader.h"

namespace zb {

class MetadataPictureLoader : public PictureLoader {
public:
    bool Load(ImageList& list, const std::filesystem::path& container) override;
};

}  // namespace zb
