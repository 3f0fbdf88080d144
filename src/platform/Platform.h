#pragma once
// What the game needs from the machine it runs on.
#include <filesystem>

#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/PictureLoader.h"
#include "platform/Window.h"

namespace zb {

struct Platform {
    Canvas& canvas;
    Audio& audio;
    Window& window;
    PictureLoader& pictures;
    std::filesystem::path dataRoot;  // holds Data/ and Sounds/
    std::filesystem::path workDir;   // holds Config.cfg and Configdat.cfg
};

}  // namespace zb
