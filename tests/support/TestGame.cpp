/*
 * Builds a Game on the null platform and fills its catalogues. Both race image lists get the
 * car-related picture records the actors look up by name.
 */
#include "support/TestGame.h"

#include <string>
#include <utility>

namespace zb::test {

// Here width and height describe the whole sheet, while tileWidth and tileHeight describe one
// frame of it.
void AddPicture(ImageList& list, std::string name, int width, int height, int tileWidth, int tileHeight) {
    Picture p;
    p.name = std::move(name);
    p.width = width;
    p.height = height;
    p.tileWidth = tileWidth;
    p.tileHeight = tileHeight;
    list.add(std::move(p));
}

void AddCarPictures(ImageList& list) {
    // Five car sheets, car1 to car5, each three 26 x 46 tiles across, which makes them 78 pixels
    // wide.
    for (int i = 1; i <= 5; ++i) AddPicture(list, "car" + std::to_string(i), 78, 46, 26, 46);
    AddPicture(list, "arrows", 70, 30, 70, 10);
    AddPicture(list, "groundpoint", 4, 4, 4, 4);
    AddPicture(list, "dim", 120, 24, 24, 24);
    AddPicture(list, "fline", 200, 40, 200, 40);
}

// Members start in declaration order, so the canvas, audio, window, loader and world already exist
// when the Game is built from them. The reference game is bound only after owned holds that Game.
TestGame::TestGame()
    : owned(std::make_unique<Game>(Platform{canvas, audio, window, loader, ".", "."})), game(*owned) {
    BuildTrackCatalogue(game.catalogue);
    BuildCarCatalogue(game.catalogue);
    AddCarPictures(game.GameImageList);
    AddCarPictures(game.OmegaImageList1);
}

}  // namespace zb::test
