#pragma once
// Screenshot tests: a canvas that draws on the real SDL canvas and keeps a chosen frame, and a
// whole game on the real SDL platform with the built pictures that writes its frames to
// bin/screenshots.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/ForwardingCanvas.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/FormEvents.h"
#include "shell/Game.h"
#include "shell/GameRunner.h"
#include "shell/Screens.h"
#include "support/TempDir.h"

namespace zb::test {

// Passes every drawing call on and, when asked, keeps the next frame before it is presented.
class CapturingCanvas : public ForwardingCanvas<SdlCanvas> {
public:
    using ForwardingCanvas::ForwardingCanvas;
    void endScene() override {
        if (!captureTo_.empty()) {
            frame_ = target().readFrame();
            target().saveScreenshot(captureTo_);
            captureTo_.clear();
        }
        target().endScene();
    }

    void CaptureNextFrame(std::filesystem::path file) { captureTo_ = std::move(file); }
    const std::vector<uint32_t>& Frame() const { return frame_; }

private:
    std::filesystem::path captureTo_;
    std::vector<uint32_t> frame_;
};

struct ScreenshotGame {
    ScreenshotGame()
        : sdl({.dataRoot = ZB_BIN_DIR, .workDir = work.path()}),
          canvas(sdl.canvas()),
          game(Platform{canvas, sdl.audio(), sdl.window(), sdl.pictures(), ZB_BIN_DIR, work.path()}),
          runner(game) {
        RegisterScreens(game);
        FormCreate(game);
        game.random.Seed(7);
        game.PlayerName = "Ann";
        FormShow(game);
        std::filesystem::create_directories(shots);
    }
    static bool DataBuilt() { return std::filesystem::exists(std::filesystem::path(ZB_BIN_DIR) / "Data/data2.oil"); }

    // Runs one frame and keeps it as bin/screenshots/<name>.png.
    const std::vector<uint32_t>& Shoot(const std::string& name) {
        canvas.CaptureNextFrame(shots / (name + ".png"));
        runner.Frame();
        return canvas.Frame();
    }

    const std::filesystem::path shots = std::filesystem::path(ZB_BIN_DIR) / "screenshots";
    TempDir work;
    SdlPlatform sdl;
    CapturingCanvas canvas;
    Game game;
    GameRunner runner;
};

}  // namespace zb::test
