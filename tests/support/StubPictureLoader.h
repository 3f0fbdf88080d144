#pragma once
// A picture loader for tests: fills the list with pictures given by hand (no pixels), or fails.
#include <filesystem>
#include <vector>

#include "platform/PictureLoader.h"

namespace zb::test {

class StubPictureLoader : public PictureLoader {
public:
    bool Load(ImageList& list, const std::filesystem::path& container) override {
        requested.push_back(container);
        list.clear();
        if (fail) return false;
        for (const auto& p : pictures) list.add(p);
        return true;
    }

    std::vector<Picture> pictures;
    bool fail = false;
    std::vector<std::filesystem::path> requested;
};

}  // namespace zb::test
