#include "shell/PictureTable.h"

#include <algorithm>
#include <array>

namespace zb {
namespace {

constexpr auto M = PictureContainer::Menus;
constexpr auto R = PictureContainer::Race;
constexpr auto B = PictureContainer::Both;

// Sizes marked "fixed" drive gameplay (hit boxes, road width, detectors, dial pivots) and are
// shared with the tracks and the physics; the others follow the page layouts.
constexpr PictureSpec kPictures[] = {
    // Menus: pointer, intro and page backdrops.
    {"mousecursor", M, 32, 32, 8},
    {"splash_back", M, 800, 600, 1},
    {"splash_image", M, 480, 266, 1},
    {"logo", M, 260, 260, 1},
    {"name", M, 800, 130, 1},
    {"splash_square", M, 100, 100, 1},
    {"splash_cars", M, 120, 60, 5},
    {"mainback", M, 800, 600, 1},
    {"scr_title", M, 800, 600, 1},
    {"dobav", M, 216, 330, 1},
    {"scr_ExitTheGame", M, 586, 380, 1},
    {"scr_entername", M, 586, 380, 1},
    {"e_name", M, 240, 40, 1},
    {"Edit", M, 200, 40, 1},
    {"spec_fon", M, 800, 600, 1},
    {"scr_opt", M, 730, 240, 1},
    {"scr_help", M, 608, 360, 1},
    {"scr_help2", M, 608, 360, 1},
    {"scr_help3", M, 608, 360, 1},
    // Help-page key caps: arrow keys sit 46 px apart, so 44 px caps leave a gap.
    {"up_hb", M, 44, 44, 8},
    {"down_hb", M, 44, 44, 8},
    {"left_hb", M, 44, 44, 8},
    {"right_hb", M, 44, 44, 8},
    {"ctrl_hb", M, 64, 44, 8},
    {"p_hb", M, 44, 44, 8},
    {"space_hb", M, 120, 44, 8},
    {"esc_hb", M, 44, 44, 8},
    // Track and car choice: previews end above the text rows at y 385 and the bars at y 392.
    {"scr_choose", M, 800, 600, 1},
    {"scr_choosecar", M, 800, 600, 1},
    {"blik", M, 320, 240, 1},
    {"bar", M, 250, 30, 1},
    {"tr_track1", M, 256, 224, 1},
    {"tr_track2", M, 256, 224, 1},
    {"tr_track3", M, 256, 224, 1},
    {"tr_track4", M, 256, 224, 1},
    {"tr_track5", M, 256, 224, 1},
    {"tr_track6", M, 256, 224, 1},
    {"tr_track7", M, 256, 224, 1},
    {"tr_track8", M, 256, 224, 1},
    {"tr_track9", M, 256, 224, 1},
    {"tr_track10", M, 256, 224, 1},
    {"tr_track11", M, 256, 224, 1},
    {"tr_track12", M, 256, 224, 1},
    {"tr_notav", M, 256, 224, 1},
    {"c_car1", M, 270, 250, 1},
    {"c_car2", M, 270, 250, 1},
    {"c_car3", M, 270, 250, 1},
    {"c_car4", M, 270, 250, 1},
    {"c_car5", M, 270, 250, 1},
    // Buttons: tile 0 normal, tile 1 under the pointer. Main-menu buttons are 50 px apart,
    // the quit question's left edges 135 px apart.
    {"b_ok", M, 120, 40, 2},
    {"b_stgame", M, 160, 44, 2},
    {"b_opt", M, 160, 44, 2},
    {"b_help", M, 160, 44, 2},
    {"b_visit", M, 160, 44, 2},
    {"b_exit", M, 160, 44, 2},
    {"b_yes", M, 120, 40, 2},
    {"b_no", M, 120, 40, 2},
    {"bc_next", M, 64, 64, 2},
    {"bc_prev", M, 64, 64, 2},
    {"bc_race", M, 140, 44, 2},
    // A button that stays on or off: tiles 0 and 1 off, 2 and 3 on, each normal and under the pointer.
    {"bc_trial", M, 150, 44, 4},
    {"b_back", M, 140, 44, 2},
    {"b_apply", M, 140, 44, 2},
    {"b_cancel", M, 140, 44, 2},
    {"b_next", M, 140, 44, 2},
    {"b_prev", M, 140, 44, 2},
    {"b_more", M, 110, 44, 2},  // the options page's way to the preferences
    // Switches are always shown at tile 1; both tiles are the same.
    {"b_on", M, 110, 44, 2},
    {"b_off", M, 110, 44, 2},
    {"light1", M, 64, 64, 1},
    {"light2", M, 60, 60, 1},
    // In both containers: the demonstration race runs on the menu pictures.
    {"car1", B, 26, 46, 3},  // fixed
    {"car2", B, 26, 46, 3},  // fixed
    {"car3", B, 26, 46, 3},  // fixed
    {"car4", B, 26, 46, 3},  // fixed
    {"car5", B, 26, 46, 3},  // fixed
    {"groundpoint", B, 4, 4, 1},
    {"dim", B, 24, 24, 5},
    {"arrows", B, 70, 10, 3},
    // Race: road, ground, obstacles and paints (all fixed).
    {"roadstr", R, 256, 256, 1},
    {"roadstrvert", R, 256, 256, 1},
    {"roadroters", R, 256, 256, 4},
    {"grass", R, 256, 256, 1},
    {"tree1", R, 72, 72, 1},
    {"tree2", R, 64, 64, 1},
    {"tree3", R, 80, 80, 1},
    {"tree4", R, 56, 56, 1},
    {"house", R, 112, 96, 1},
    {"elka1", R, 64, 64, 1},
    {"elka2", R, 56, 56, 1},
    {"rock1", R, 44, 36, 5},
    {"ark", R, 96, 48, 3},
    {"horwall", R, 128, 24, 1},
    {"vertwall", R, 24, 128, 1},
    {"inplace", R, 160, 256, 1},
    {"startline", R, 160, 24, 1},
    {"threeflowers", R, 48, 48, 4},
    {"monoflower", R, 24, 24, 9},
    {"rom", R, 40, 40, 5},
    {"romhor", R, 64, 24, 5},
    {"romver", R, 24, 64, 5},
    {"checkline", R, 176, 176, 1},
    {"fline", R, 200, 40, 1},
    // Dashboard (fixed: the needle and radar pivots are placed from these sizes).
    {"speeder", R, 259, 173, 2},
    {"radar", R, 259, 173, 1},
    {"panel", R, 240, 124, 1},
    {"speedarrow", R, 12, 80, 1},
    {"radararrow", R, 32, 32, 1},
    {"begarrows", R, 160, 160, 1},
    // Start lights: lamp heads 70 px apart at y 18, the gantry at (300, 50).
    {"svetophor", R, 140, 24, 1},
    {"redlight", R, 66, 66, 1},
    {"yellowlight", R, 66, 66, 1},
    {"greenlight", R, 66, 66, 1},
    // In-race pages.
    {"scr_raceover", R, 508, 340, 1},
    {"scr_send", R, 508, 340, 1},
    {"newrecord", R, 110, 16, 1},
    {"scr_av", R, 500, 60, 1},
    {"bro_next", R, 120, 40, 2},
    {"b_no1", R, 120, 40, 2},
    {"b_yes1", R, 120, 40, 2},
    {"scr_pause", R, 540, 100, 1},
    {"scr_exitgame", R, 586, 380, 1},
};

constexpr CarPictures kCars[] = {
    {"car_speeder", "car2", "car1"},
    {"car_turbo", "car3", "car2"},
    {"car_volcano", "car1", "car3"},
    {"car_viper", "car4", "car4"},
    {"car_beast", "car5", "car5"},
};

}  // namespace

std::span<const CarPictures> CarPictureTable() { return kCars; }

const CarPictures* CarPicturesOf(int carType) {
    return carType >= 0 && carType < static_cast<int>(std::size(kCars)) ? &kCars[carType] : nullptr;
}

std::span<const PictureSpec> PictureTable() { return kPictures; }

const PictureSpec* FindPictureSpec(std::string_view name) {
    const auto it = std::ranges::find(kPictures, name, &PictureSpec::name);
    return it == std::end(kPictures) ? nullptr : &*it;
}

}  // namespace zb
