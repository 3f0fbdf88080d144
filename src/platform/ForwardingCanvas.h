#pragma once
// A canvas that passes every call on to another one. Canvases that watch or keep what is drawn
// (snapshots, screenshots, checks on the drawn text) derive from it and override only the calls
// they care about; `Target` gives them the target's own extras (reading the frame back).
#include "platform/Canvas.h"

namespace zb {

template <class Target = Canvas>
class ForwardingCanvas : public Canvas {
public:
    explicit ForwardingCanvas(Target& target) : target_(target) {}

    void clear() override { target_.clear(); }
    void beginScene() override { target_.beginScene(); }
    void endScene() override { target_.endScene(); }
    void drawTile(const Picture& picture, int tile, float x, float y, float w, float h,
                  const DrawParams& params) override {
        target_.drawTile(picture, tile, x, y, w, h, params);
    }
    void drawText(const FontSpec& font, int x, int y, std::string_view text) override {
        target_.drawText(font, x, y, text);
    }
    int textWidth(const FontSpec& font, std::string_view text) override { return target_.textWidth(font, text); }
    void fillRect(int x, int y, int w, int h, Colour colour) override { target_.fillRect(x, y, w, h, colour); }

    Target& target() const { return target_; }

private:
    Target& target_;
};

}  // namespace zb
