/*
 * Owns each picture through a unique_ptr so its address survives vector growth. add stamps each
 * picture with its position, which at() looks up directly, while find scans names and returns the
 * first match.
 */
#include "platform/ImageList.h"

namespace zb {

const Picture* ImageList::find(std::string_view name) const {
    for (const auto& p : pictures_)
        if (p->name == name) return p.get();
    return nullptr;
}

const Picture* ImageList::at(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return pictures_[static_cast<size_t>(index)].get();
}

Picture& ImageList::add(Picture picture) {
    picture.index = count();
    pictures_.push_back(std::make_unique<Picture>(std::move(picture)));
    return *pictures_.back();
}

}  // namespace zb
