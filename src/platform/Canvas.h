#pragma once
// The 800x600 drawing surface as the game sees it. The SDL backend draws for real;
// headless runs use a canvas that draws nothing (see NullPlatform.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Picture.h"

namespace zb {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

struct Colour {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// How a tile is placed: rotation in degrees (clockwise on screen) about a centre given
// as fractions of the destination size, colour modulation, alpha and mirroring.
struct DrawParams {
    float angle = 0.0f;
    float centreX = 0.5f, centreY = 0.5f;
    Colour colour{};
    bool mirrorX = false, mirrorY = false;
};

// An outline font as the screens set it: a face name ("Arial Black", ...), a size and a colour.
struct FontSpec {
    std::string face = "Arial";
    int size = 11;  // points; the screen shows 96 points in an inch
    Colour colour{};

    static constexpr int kDotsPerInch = 96;
    // The height of one line of text, in pixels (about 1.2 em).
    int lineHeight() const { return size * kDotsPerInch * 6 / (72 * 5); }
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void clear() = 0;        // to black
    virtual void beginScene() = 0;
    virtual void endScene() = 0;     // presents the frame

    // Draws one tile of a picture with its top-left corner at (x, y), stretched to w x h.
    virtual void drawTile(const Picture& picture, int tile, float x, float y, float w, float h,
                          const DrawParams& params) = 0;
    virtual void drawText(const FontSpec& font, int x, int y, std::string_view text) = 0;
    virtual int textWidth(const FontSpec& font, std::string_view text) = 0;
    virtual void fillRect(int x, int y, int w, int h, Colour colour) = 0;

    // Convenience: a tile at its natural size, unturned.
    void drawImage(const Picture& picture, int tile, float x, float y, uint8_t alpha = 255) {
        DrawParams p;
        p.colour.a = alpha;
        drawTile(picture, picture.clampTile(tile), x, y, static_cast<float>(picture.tileWidth),
                 static_cast<float>(picture.tileHeight), p);
    }
};

}  // namespace zb
