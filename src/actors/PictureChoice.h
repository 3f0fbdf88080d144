#pragma once
// Which image list a world object takes its picture from: the race pictures, or the menu
// pictures when it belongs to the demonstration race behind the menus.
#include <string_view>

#include "shell/Game.h"

namespace zb {

inline const Picture* PictureFor(Game& game, std::string_view name, int imageListChoice) {
    return imageListChoice != 0 ? game.OmegaImageList1.find(name) : game.GameImageList.find(name);
}

}  // namespace zb
