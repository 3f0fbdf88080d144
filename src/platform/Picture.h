#pragma once
// A named picture of a picture container: one sheet cut into equal tiles,
// laid out left to right, then top to bottom.
#include <memory>
#include <string>

namespace zb {

// Backend data of a picture (a GPU texture, say); opaque to game code.
struct PictureTexture;

struct Picture {
    std::string name;
    int index = 0;       // position in its image list
    int width = 0;       // whole sheet
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    std::shared_ptr<PictureTexture> texture;  // null when loaded without a renderer

    int columns() const { return tileWidth > 0 ? width / tileWidth : 0; }
    int rows() const { return tileHeight > 0 ? height / tileHeight : 0; }
    int tileCount() const { return columns() * rows(); }
    // Every user asks through here: an index past the last tile shows the last tile.
    int clampTile(int tile) const {
        const int count = tileCount();
        if (count <= 0 || tile < 0) return 0;
        return tile >= count ? count - 1 : tile;
    }
};

}  // namespace zb
