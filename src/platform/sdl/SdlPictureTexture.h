#pragma once
// The SDL backend's data behind Picture::texture.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/TilePlan.h"

namespace zb {

struct PictureTexture {
    // The renderer's liveness token: once the renderer is gone its textures are gone too.
    PictureTexture(SDL_Texture* t, std::weak_ptr<void> rendererAlive, bool isOpaque = false);
    // A sheet decoded when it is first needed (DecodeSheet); `source` names it in messages.
    PictureTexture(std::vector<uint8_t> pngBytes, std::string source, SDL_Renderer* renderer,
                   std::weak_ptr<void> rendererAlive);
    ~PictureTexture() {
        if (alive.expired()) return;
        if (texture) SDL_DestroyTexture(texture);
        if (solid) SDL_DestroyTexture(solid);
    }
    PictureTexture(const PictureTexture&) = delete;
    PictureTexture& operator=(const PictureTexture&) = delete;

    SDL_Texture* texture = nullptr;
    std::weak_ptr<void> alive;
    // Every pixel of the sheet is opaque: drawn at full alpha it needs no blending.
    bool opaque = false;
    // Unique for the life of the process (a texture's address may be reused), for caches.
    uint64_t id;
    // Software renderer only, filled as tiles are first drawn: how each tile is cut into
    // copied and blended parts (none when its pixels cannot be read), and the sheet without
    // alpha in the framebuffer's format, from which the opaque parts are copied.
    std::vector<std::pair<SDL_Rect, std::optional<TilePlan>>> plans;
    SDL_Texture* solid = nullptr;
    // Until the sheet is decoded: its PNG file, the file's name and the renderer it is for.
    std::vector<uint8_t> png;
    std::string source;
    SDL_Renderer* renderer = nullptr;
};

// Locks a streaming 32-bit texture for reading for as long as it lives; on the software
// renderer its pixels are the texture itself, so nothing is copied.
class TexturePixels {
public:
    TexturePixels(SDL_Texture* texture, const SDL_Rect* rect = nullptr);
    ~TexturePixels();
    TexturePixels(const TexturePixels&) = delete;
    TexturePixels& operator=(const TexturePixels&) = delete;

    // Null when the texture cannot be read (not streaming, or not 32 bits a pixel).
    const uint32_t* pixels() const { return static_cast<const uint32_t*>(pixels_); }
    int pitch() const { return pitch_; }  // bytes from one row to the next
    Uint32 format() const { return format_; }

private:
    SDL_Texture* texture_;
    Uint32 format_ = 0;
    void* pixels_ = nullptr;
    int pitch_ = 0;
};

// Decodes a sheet still held as PNG bytes; true when the texture is there. A sheet that cannot
// be decoded is told on stderr once and drawn as nothing.
bool DecodeSheet(PictureTexture& picture);

// The plan of one tile of a streaming ARGB texture, made on first use; null when the texture's
// pixels cannot be read.
const TilePlan* PlanOf(PictureTexture& picture, const SDL_Rect& tile);

// The sheet in the framebuffer's 32-bit format without alpha, made on first use; null when it
// cannot be made.
SDL_Texture* SolidCopyOf(PictureTexture& picture, SDL_Renderer* renderer);

// A picture's texture made from a decoded sheet. On the software renderer the texture is
// streaming, so that its pixels can be read directly (turned copies are made from them).
// Null when the texture cannot be made (SDL_GetError says why).
std::shared_ptr<PictureTexture> MakePictureTexture(SDL_Renderer* renderer, SDL_Surface* sheet,
                                                   std::weak_ptr<void> rendererAlive);

// True when the renderer draws on the CPU (SDL's software renderer).
bool IsSoftwareRenderer(SDL_Renderer* renderer);

}  // namespace zb
