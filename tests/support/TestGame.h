#pragma once
// A Game on the null platform, with the race pictures the cars and their helpers need added
// by hand (sizes as the art uses them), so actor tests run without the built containers.
#include <memory>
#include <string>

#include "platform/NullPlatform.h"
#include "platform/PictureLoader.h"
#include "shell/Game.h"
#include "support/NoPictures.h"
#include "track/RaceWorld.h"

namespace zb::test {

void AddPicture(ImageList& list, std::string name, int width, int height, int tileWidth, int tileHeight);

// Car sheets, pointers, probes, puffs and the finish detector, in both image lists.
void AddCarPictures(ImageList& list);

struct TestGame {
    TestGame();

    NullCanvas canvas;
    RecordingAudio audio;
    HeadlessWindow window;
    NoPictures loader;
    RaceWorld world;  // the race world the test builds (before the game: its sprites point at it)
    std::unique_ptr<Game> owned;
    Game& game;
};

}  // namespace zb::test
