/*
 * Builds the race container's pictures the same way, reusing Sheet from the menu list. AllPictures
 * joins the menu list and the race list into one vector for loaders that serve either container.
 * Both lists hold some of the same names, such as the car sheets, "dim" and "arrows", so those
 * names occur twice in the joined vector.
 */
#pragma once
// The race pictures ("Data\data2.oil") as tests need them: names and tile sizes, no pixels.
#include <vector>

#include "platform/Picture.h"
#include "support/MenuPictures.h"

namespace zb::test {

inline std::vector<Picture> RacePictures() {
    std::vector<Picture> p = {
        Sheet("car1", 26, 46, 3),       Sheet("car2", 26, 46, 3),          Sheet("car3", 26, 46, 3),
        Sheet("car4", 26, 46, 3),       Sheet("car5", 26, 46, 3),          Sheet("roadstr", 256, 256),
        Sheet("roadstrvert", 256, 256), Sheet("roadroters", 256, 256, 4),  Sheet("grass", 256, 256),
        Sheet("checkline", 176, 176),   Sheet("fline", 200, 40),           Sheet("startline", 160, 24),
        Sheet("inplace", 160, 256),     Sheet("tree1", 72, 72),            Sheet("tree2", 64, 64),
        Sheet("tree3", 80, 80),         Sheet("tree4", 56, 56),            Sheet("house", 112, 96),
        Sheet("elka1", 64, 64),         Sheet("elka2", 56, 56),            Sheet("rock1", 44, 36, 5),
        Sheet("ark", 96, 48, 3),        Sheet("horwall", 128, 24),         Sheet("vertwall", 24, 128),
        Sheet("threeflowers", 48, 48, 4), Sheet("monoflower", 24, 24, 9),  Sheet("rom", 40, 40, 5),
        Sheet("romhor", 64, 24, 5),     Sheet("romver", 24, 64, 5),        Sheet("dim", 24, 24, 5),
        Sheet("arrows", 70, 10, 3),     Sheet("groundpoint", 4, 4),        Sheet("speeder", 259, 173, 2),
        Sheet("radar", 259, 173),       Sheet("panel", 240, 110),          Sheet("speedarrow", 12, 80),
        Sheet("radararrow", 32, 32),    Sheet("begarrows", 160, 160),      Sheet("svetophor", 200, 90),
        Sheet("redlight", 64, 64),      Sheet("yellowlight", 64, 64),      Sheet("greenlight", 64, 64),
        Sheet("scr_raceover", 508, 342), Sheet("scr_send", 508, 342),      Sheet("newrecord", 120, 30),
        Sheet("scr_av", 500, 60),       Sheet("bro_next", 150, 50, 2),     Sheet("b_no1", 120, 44, 2),
        Sheet("b_yes1", 120, 44, 2),    Sheet("scr_pause", 540, 104),      Sheet("scr_exitgame", 590, 300),
    };
    // Indices count from 0 within this list alone, in the order given above.
    for (int i = 0; i < static_cast<int>(p.size()); ++i) p[i].index = i;
    return p;
}

// What a stub loader hands out for either container: every picture of both.
inline std::vector<Picture> AllPictures() {
    // Menu entries come first, and each keeps its own position as its index.
    std::vector<Picture> p = MenuPictures();
    // Race entries keep the indices RacePictures gave them, so in the joined vector an index is
    // not a position. For example, "car1" from the race list has index 0, the same index as the
    // menu's "font".
    for (const Picture& race : RacePictures()) p.push_back(race);
    return p;
}

}  // namespace zb::test
