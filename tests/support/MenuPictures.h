/*
 * Builds name-and-size records of the menu pictures, with no pixel data, for tests that look
 * pictures up by name. Sheet lays a picture's tiles side by side in one row, so a sheet is as wide
 * as its tile width times its tile count and as tall as one tile. MenuPictures lists the sheets,
 * appends the repeated families in loops, and then numbers every entry by its position.
 */
#pragma once
// The menu pictures ("Data\data1.oil") as tests need them: names and tile sizes, no pixels.
#include <string>
#include <vector>

#include "platform/Picture.h"

namespace zb::test {

// With the default of one tile the picture is exactly one tile. For example, Sheet("mousecursor",
// 32, 32, 8) gives a 256 x 32 picture cut into 32 x 32 tiles. The index is left at its default
// here; MenuPictures and RacePictures set it afterwards.
inline Picture Sheet(const std::string& name, int tileWidth, int tileHeight, int tiles = 1) {
    Picture p;
    p.name = name;
    p.width = tileWidth * tiles;
    p.height = tileHeight;
    p.tileWidth = tileWidth;
    p.tileHeight = tileHeight;
    return p;
}

inline std::vector<Picture> MenuPictures() {
    std::vector<Picture> p = {
        Sheet("font", 16, 16),           Sheet("mousecursor", 32, 32, 8), Sheet("splash_back", 800, 600),
        Sheet("splash_image", 300, 260), Sheet("logo", 260, 260),         Sheet("name", 800, 120),
        Sheet("splash_square", 100, 100), Sheet("splash_cars", 180, 60, 5), Sheet("mainback", 800, 600),
        Sheet("scr_title", 800, 600),    Sheet("dobav", 220, 300),        Sheet("scr_ExitTheGame", 590, 300),
        Sheet("scr_entername", 590, 300), Sheet("e_name", 240, 44),       Sheet("Edit", 220, 40),
        Sheet("spec_fon", 800, 600),     Sheet("light1", 70, 70),         Sheet("light2", 60, 40),
        Sheet("b_ok", 120, 44, 2),       Sheet("b_yes", 120, 44, 2),      Sheet("b_no", 120, 44, 2),
        Sheet("b_stgame", 160, 44, 2),   Sheet("b_opt", 160, 44, 2),      Sheet("b_help", 160, 44, 2),
        Sheet("b_visit", 160, 44, 2),    Sheet("b_exit", 160, 44, 2),     Sheet("bc_next", 80, 60, 2),
        Sheet("bc_prev", 80, 60, 2),     Sheet("bc_race", 150, 50, 2),    Sheet("b_back", 150, 50, 2),
        Sheet("bc_trial", 150, 44, 4),
        Sheet("car1", 26, 46, 3),        Sheet("car2", 26, 46, 3),        Sheet("car3", 26, 46, 3),
        Sheet("car4", 26, 46, 3),        Sheet("car5", 26, 46, 3),        Sheet("groundpoint", 4, 4),
        Sheet("dim", 24, 24, 5),         Sheet("arrows", 70, 10, 3),
    };
    // These are full-screen backdrops with a single 800 x 600 tile.
    for (const char* name : {"scr_choose", "scr_choosecar", "spec_fon"}) p.push_back(Sheet(name, 800, 600));
    // Each of these pages is one 600 x 300 tile.
    for (const char* name : {"scr_opt", "scr_help", "scr_help2", "scr_help3"}) p.push_back(Sheet(name, 600, 300));
    // Two-tile buttons, so each sheet is 300 x 50.
    for (const char* name : {"b_apply", "b_cancel", "b_next", "b_prev"}) p.push_back(Sheet(name, 150, 50, 2));
    p.push_back(Sheet("b_more", 110, 44, 2));
    for (const char* name : {"b_on", "b_off"}) p.push_back(Sheet(name, 90, 40, 2));
    // Eight tiles each, so each sheet is 320 x 40.
    for (const char* name : {"up_hb", "down_hb", "left_hb", "right_hb", "ctrl_hb", "p_hb", "space_hb", "esc_hb"})
        p.push_back(Sheet(name, 40, 40, 8));
    // This builds the names tr_track1 to tr_track12, each with one 220 x 220 tile.
    for (int i = 1; i <= 12; ++i) p.push_back(Sheet("tr_track" + std::to_string(i), 220, 220));
    p.push_back(Sheet("tr_notav", 220, 220));
    for (int i = 1; i <= 5; ++i) p.push_back(Sheet("c_car" + std::to_string(i), 300, 250));
    p.push_back(Sheet("blik", 320, 260));
    p.push_back(Sheet("bar", 400, 30));
    // Numbering runs last so that every entry is covered, including those pushed by the loops.
    // Each index ends up equal to its position, running from 0 to size - 1.
    for (int i = 0; i < static_cast<int>(p.size()); ++i) p[i].index = i;
    return p;
}

}  // namespace zb::test
