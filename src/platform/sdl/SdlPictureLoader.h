#pragma once
// Loads a picture container into textures on the window's renderer.
#include <SDL.h>

#include <deque>
#include <memory>

#include "platform/PictureLoader.h"

namespace zb {

struct PictureTexture;

// Loading reads and checks the whole container but decodes no sheet: each is decoded when it is
// first drawn, or earlier, one at a time, while the game waits for its next frame
// (decodeOnePending), so the first frame comes without waiting for pictures it does not show.
class SdlPictureLoader : public PictureLoader {
public:
    // rendererAlive: the renderer's liveness token (SdlWindow::rendererAlive).
    SdlPictureLoader(SDL_Renderer* renderer, std::weak_ptr<void> rendererAlive);
    bool Load(ImageList& list, const std::filesystem::path& container) override;
    const Picture& AddPixels(ImageList& list, std::string name, int width, int height,
                             const std::vector<uint8_t>& rgba) override;

    // Decodes the sheet loaded longest ago and not decoded yet; false when there is none.
    bool decodeOnePending();

private:
    SDL_Renderer* renderer_;
    std::weak_ptr<void> rendererAlive_;
    std::deque<std::weak_ptr<PictureTexture>> pending_;
};

}  // namespace zb
