#pragma once
// A canvas for screenshot tests: draws on the real SDL canvas and keeps a chosen frame.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"
#include "platform/sdl/SdlCanvas.h"

namespace zb::test {

// Passes every drawing call on and, when asked, keeps the next frame before it is presented.
class CapturingCanvas : public Canvas {
public:
    explicit CapturingCanvas(SdlCanvas& target) : target_(target) {}
    void clear() override { target_.clear(); }
    void beginScene() override { target_.beginScene(); }
    void endScene() override {
        if (!captureTo_.empty()) {
            frame_ = target_.readFrame();
            target_.saveScreenshot(captureTo_);
            captureTo_.clear();
        }
        target_.endScene();
    }
    void drawTile(const Picture& p, int tile, float x, float y, float w, float h, const DrawParams& params) override {
        target_.drawTile(p, tile, x, y, w, h, params);
    }
    void drawText(const FontSpec& font, int x, int y, std::string_view text) override { target_.drawText(font, x, y, text); }
    int textWidth(const FontSpec& font, std::string_view text) override { return target_.textWidth(font, text); }
    void fillRect(int x, int y, int w, int h, Colour colour) override { target_.fillRect(x, y, w, h, colour); }

    void CaptureNextFrame(std::filesystem::path file) { captureTo_ = std::move(file); }
    const std::vector<uint32_t>& Frame() const { return frame_; }

private:
    SdlCanvas& target_;
    std::filesystem::path captureTo_;
    std::vector<uint32_t> frame_;
};

}  // namespace zb::test
