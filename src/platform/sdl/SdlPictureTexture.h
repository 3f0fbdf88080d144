#pragma once
// The SDL backend's data behind Picture::texture.
#include <SDL.h>

#include <cstdint>
#include <memory>

namespace zb {

struct PictureTexture {
    // The renderer's liveness token: once the renderer is gone its textures are gone too.
    PictureTexture(SDL_Texture* t, std::weak_ptr<void> rendererAlive, bool isOpaque = false);
    ~PictureTexture() {
        if (!alive.expired()) SDL_DestroyTexture(texture);
    }
    PictureTexture(const PictureTexture&) = delete;
    PictureTexture& operator=(const PictureTexture&) = delete;

    SDL_Texture* texture;
    std::weak_ptr<void> alive;
    // Every pixel of the sheet is opaque: drawn at full alpha it needs no blending.
    bool opaque;
    // Unique for the life of the process (a texture's address may be reused), for caches.
    uint64_t id;
};

// A picture's texture made from a decoded sheet. On the software renderer the texture is
// streaming, so that its pixels can be read directly (turned copies are made from them).
// Null when the texture cannot be made (SDL_GetError says why).
std::shared_ptr<PictureTexture> MakePictureTexture(SDL_Renderer* renderer, SDL_Surface* sheet,
                                                   std::weak_ptr<void> rendererAlive);

// True when the renderer draws on the CPU (SDL's software renderer).
bool IsSoftwareRenderer(SDL_Renderer* renderer);

}  // namespace zb
