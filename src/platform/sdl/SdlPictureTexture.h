#pragma once
// The SDL backend's data behind Picture::texture.
#include <SDL.h>

#include <memory>

namespace zb {

struct PictureTexture {
    // The renderer's liveness token: once the renderer is gone its textures are gone too.
    PictureTexture(SDL_Texture* t, std::weak_ptr<void> rendererAlive) : texture(t), alive(std::move(rendererAlive)) {}
    ~PictureTexture() {
        if (!alive.expired()) SDL_DestroyTexture(texture);
    }
    PictureTexture(const PictureTexture&) = delete;
    PictureTexture& operator=(const PictureTexture&) = delete;

    SDL_Texture* texture;
    std::weak_ptr<void> alive;
};

}  // namespace zb
