#pragma once
// The Canvas on the window's renderer, in 800x600 surface coordinates.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/Canvas.h"
#include "platform/TilePlan.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlTurnedTiles.h"
#include "platform/sdl/SdlWindow.h"

namespace zb {

class SdlCanvas : public Canvas {
public:
    explicit SdlCanvas(SdlWindow& window);

    void clear() override;
    void beginScene() override {}
    // Presents the frame unless presentation is held back (see setPresenting).
    void endScene() override;
    void drawTile(const Picture& picture, int tile, float x, float y, float w, float h,
                  const DrawParams& params) override;
    void drawText(const FontSpec& font, int x, int y, std::string_view text) override;
    int textWidth(const FontSpec& font, std::string_view text) override;
    void fillRect(int x, int y, int w, int h, Colour colour) override;

    // The frame drawn so far (call before endScene), 800x600 pixels of 0xAARRGGBB, row by row.
    // A window larger than the surface is scaled back to 1:1; empty when reading fails.
    std::vector<uint32_t> readFrame();
    // readFrame written as a PNG file.
    bool saveScreenshot(const std::filesystem::path& file);

    // With vsync on, the frame loop presents only the frames the display will show.
    void setPresenting(bool on) { presenting_ = on; }

    // The software renderer's framebuffer, with everything queued so far drawn into it, when
    // pictures may be blended into it directly (TintedBlend): the window's surface in RGB888,
    // drawn 1:1, no render target. Null otherwise.
    const PixelRows<uint32_t>* directFrame();

    SdlText& text() { return text_; }
    // Turned copies of tiles; empty unless the renderer is the software one.
    const std::optional<SdlTurnedTiles>& turnedTiles() const { return turned_; }

private:
    // Draws an unturned tile with transparency in its planned parts; false when it cannot.
    bool drawInParts(PictureTexture& picture, const SDL_Rect& src, const SDL_FRect& dst, Colour colour);
    // The parts blended straight into the framebuffer, opaque ones copied from `solid` when
    // given; false (nothing drawn) when the framebuffer or the picture cannot be reached.
    bool blendPartsDirectly(PictureTexture& picture, const TilePlan& plan, const SDL_Rect& src, int x, int y,
                            Colour colour, SDL_Texture* solid);

    SDL_Renderer* renderer_;
    // Software renderer drawing the surface 1:1 into its framebuffer: tiles may be drawn in parts.
    bool partsAllowed_ = false;
    SdlText text_;
    std::optional<SdlTurnedTiles> turned_;
    bool presenting_ = true;
    PixelRows<uint32_t> frame_;
};

}  // namespace zb
