#pragma once
// A whole game on the null platform: no display, no sound card, a private working directory
// for the settings files, data files from the build (ZB_BIN_DIR), and a runner to step frames.
//
//   zb::test::HeadlessGame h;            // menu pictures stubbed with their real sizes
//   h.Start();                           // FormCreate + FormShow
//   h.runner.Step(550);                  // the intro
//   h.runner.TypeText("Ann"); h.runner.PressKey(zb::vk::Return); h.runner.Step(1);
#include <filesystem>

#include "menus/MenuPage.h"
#include "platform/MetadataPictureLoader.h"
#include "platform/NullPlatform.h"
#include "shell/FormEvents.h"
#include "shell/Game.h"
#include "shell/GameRunner.h"
#include "shell/Screens.h"
#include "support/RacePictures.h"
#include "support/ScreenAccess.h"
#include "support/StubPictureLoader.h"
#include "support/TempDir.h"

namespace zb::test {

// Where the pictures come from: sizes given by hand (AllPictures), or the containers the
// build made (sizes read from them, no pixels).
enum class Pictures { Stub, Built };

struct HeadlessGame {
    explicit HeadlessGame(Pictures pictures = Pictures::Stub, std::filesystem::path dataRoot = ZB_BIN_DIR)
        : game(Platform{canvas, audio, window,
                        pictures == Pictures::Built ? static_cast<PictureLoader&>(builtLoader) : loader,
                        std::move(dataRoot), work.path()}),
          runner(game, &window) {
        loader.pictures = AllPictures();
        RegisterScreens(game);
    }

    static bool DataBuilt() { return std::filesystem::exists(std::filesystem::path(ZB_BIN_DIR) / "Data/data1.oil"); }

    // Start-up as the program does it, with a fixed random seed for repeatable runs.
    void Start(uint64_t seed = 1) {
        FormCreate(game);
        game.random.Seed(seed);
        FormShow(game);
    }

    std::filesystem::path WorkFile(std::string_view name) const { return work.path() / name; }

    // The menu page shown, and the menu background behind it.
    MenuPage& Page() const { return ScreenOf<MenuPage>(game); }
    MenuBackground* Background() const { return Page().Scenery().Background(); }

    TempDir work;
    NullCanvas canvas;
    RecordingAudio audio;
    HeadlessWindow window;
    StubPictureLoader loader;
    MetadataPictureLoader builtLoader;
    Game game;
    GameRunner runner;
};

}  // namespace zb::test
