/*
 * Draws the start traffic lights by frame: one table shows each picture over a range of frames,
 * and a second plays a sound on single frames. ShowStartLights keeps no state, so a given frame
 * number always gives the same lights and sounds.
 */
#include "race/StartLights.h"

#include <string_view>

#include "shell/Game.h"

namespace zb {
namespace {

struct LightPicture {
    int first, last;  // frames, both included
    std::string_view picture;
    float x, y;
};

constexpr LightPicture kLights[] = {
    {1, 249, "svetophor", 300, 50},
    {51, 249, "redlight", 265, 18},
    {151, 249, "yellowlight", 335, 18},
    // All lights together after the green signal, fading out.
    {250, 299, "svetophor", 300, 50},
    {250, 299, "redlight", 265, 18},
    {250, 299, "yellowlight", 335, 18},
    {250, 299, "greenlight", 404, 18},
};

struct LightSignal {
    int frame;
    std::string_view effect;
};

constexpr LightSignal kSignals[] = {{50, "svet1"}, {150, "svet1"}, {kGreenLightFrame, "svet2"}};

// Full opacity before the green signal, then a fade of 5 a frame: 255 at frame 250 and 10 at frame
// 299, the last frame any light is drawn.
int LightAlpha(int c) { return c < kGreenLightFrame ? 255 : 1505 - 5 * c; }

}  // namespace

void ShowStartLights(Game& game, int c) {
    for (const LightPicture& light : kLights) {
        if (c < light.first || c > light.last) continue;
        if (const Picture* picture = game.GameImageList.find(light.picture))
            game.canvas().drawImage(*picture, 0, light.x, light.y, static_cast<uint8_t>(LightAlpha(c)));
    }
    for (const LightSignal& signal : kSignals)
        if (signal.frame == c) game.PlayEffect(signal.effect);
}

}  // namespace zb
