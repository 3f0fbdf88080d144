#pragma once
// A picture loader that finds no container: for games whose tests add pictures by hand.
#include <filesystem>

#include "platform/PictureLoader.h"

namespace zb::test {

class NoPictures : public PictureLoader {
public:
    bool Load(ImageList&, const std::filesystem::path&) override { return false; }
};

}  // namespace zb::test
