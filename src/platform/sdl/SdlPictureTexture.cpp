#include "platform/sdl/SdlPictureTexture.h"

#include <cstring>

namespace zb {

namespace {

uint64_t NextTextureId() {
    static uint64_t next = 0;
    return ++next;
}

bool AllOpaque(const SDL_Surface& sheet) {
    const auto* bytes = static_cast<const uint8_t*>(sheet.pixels);
    for (int y = 0; y < sheet.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(bytes + static_cast<ptrdiff_t>(y) * sheet.pitch);
        for (int x = 0; x < sheet.w; ++x)
            if ((row[x] & 0xFF000000u) != 0xFF000000u) return false;
    }
    return true;
}

}  // namespace

PictureTexture::PictureTexture(SDL_Texture* t, std::weak_ptr<void> rendererAlive, bool isOpaque)
    : texture(t), alive(std::move(rendererAlive)), opaque(isOpaque), id(NextTextureId()) {}

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

std::shared_ptr<PictureTexture> MakePictureTexture(SDL_Renderer* renderer, SDL_Surface* sheet,
                                                   std::weak_ptr<void> rendererAlive) {
    using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
    if (!argb) return nullptr;
    const int access = IsSoftwareRenderer(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    // An opaque sheet leaves out its alpha: in the framebuffer's own format (the usual 32-bit
    // one) the software renderer copies its rows without converting a pixel.
    const bool opaque = AllOpaque(*argb);
    const Uint32 format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, access, argb->w, argb->h);
    if (!texture) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_shared<PictureTexture>(texture, std::move(rendererAlive), opaque);
}

}  // namespace zb
