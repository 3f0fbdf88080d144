// Writes the game's six sound effects and the driving sounds (mono, 16-bit, 44.1 kHz) into
// the given folder.
//
// usage: zb_make_sounds <Sounds dir>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "DrivingSounds.h"
#include "Effects.h"
#include "Wave.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zb_make_sounds <Sounds dir>\n";
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        for (const auto recipes : {zb::audio::EffectRecipes(), zb::audio::DrivingRecipes()})
            for (const auto& recipe : recipes)
                zb::audio::WriteWave(dir / std::string(recipe.file), zb::audio::ToPcm16(recipe.make()), zb::audio::kRate);
    } catch (const std::exception& e) {
        std::cerr << "zb_make_sounds: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
