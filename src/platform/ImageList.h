#pragma once
// A list of named pictures, filled from one picture container (".oil").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Picture.h"

namespace zb {

class ImageList {
public:
    const Picture* find(std::string_view name) const;
    const Picture* at(int index) const;
    int count() const { return static_cast<int>(pictures_.size()); }
    bool empty() const { return pictures_.empty(); }

    // Appends a picture; pointers handed out earlier stay valid.
    Picture& add(Picture picture);
    void clear() { pictures_.clear(); }

private:
    std::vector<std::unique_ptr<Picture>> pictures_;
};

}  // namespace zb
