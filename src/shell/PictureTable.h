#pragma once
// Every picture the game asks for: which container holds it, its tile size and tile count.
// The art build packs the containers from this table and the tests check the built files
// against it, so a picture cannot silently change size or go missing.
#include <span>
#include <string_view>

namespace zb {

enum class PictureContainer : unsigned {
    Menus = 1,  // "Data\data1.oil" (OmegaImageList1)
    Race = 2,   // "Data\data2.oil" (GameImageList)
    Both = 3,
};

struct PictureSpec {
    std::string_view name;
    PictureContainer container;
    int tileWidth;
    int tileHeight;
    int tiles;  // laid out in one row: the sheet is tiles * tileWidth wide

    bool inMenus() const { return (static_cast<unsigned>(container) & 1u) != 0; }
    bool inRace() const { return (static_cast<unsigned>(container) & 2u) != 0; }
    int sheetWidth() const { return tileWidth * tiles; }
    int sheetHeight() const { return tileHeight; }
};

// In container order: a container lists its pictures in the order they appear here.
std::span<const PictureSpec> PictureTable();

// nullptr when the name is not in the table.
const PictureSpec* FindPictureSpec(std::string_view name);

// The pictures of one car type. A race draws the car with `race` from the race pictures, the
// demonstration behind the menus with `demo` from the menu pictures; the two lists name the
// same five pictures in different orders, so the art build packs each container's "carN"
// from the sheet of the type that container gives that name. `sheet` names the source
// (assets/pictures/<sheet>.svg). The car page shows the catalogue's preview of the type.
struct CarPictures {
    std::string_view sheet;
    std::string_view race;
    std::string_view demo;
};

// By car type; empty for a type out of range.
std::span<const CarPictures> CarPictureTable();
const CarPictures* CarPicturesOf(int carType);

}  // namespace zb
