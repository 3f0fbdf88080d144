#pragma once
// Loads a picture container into textures on the window's renderer.
#include <SDL.h>

#include <memory>

#include "platform/PictureLoader.h"

namespace zb {

class SdlPictureLoader : public PictureLoader {
public:
    // rendererAlive: the renderer's liveness token (SdlWindow::rendererAlive).
    SdlPictureLoader(SDL_Renderer* renderer, std::weak_ptr<void> rendererAlive);
    bool Load(ImageList& list, const std::filesystem::path& container) override;
    const Picture& AddPixels(ImageList& list, std::string name, int width, int height,
                             const std::vector<uint8_t>& rgba) override;

private:
    SDL_Renderer* renderer_;
    std::weak_ptr<void> rendererAlive_;
};

}  // namespace zb
