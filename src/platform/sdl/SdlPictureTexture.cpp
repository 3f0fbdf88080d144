/*
 * Turns picture sheets into SDL textures and reads their pixels back. Sheets from a container keep
 * their PNG bytes until DecodeSheet first makes a texture. MakeTexture converts each sheet to
 * ARGB8888 and stores fully opaque ones as RGB888. On the software renderer textures are
 * streaming, so TexturePixels can lock them: PlanOf uses this to plan a tile's transparency once
 * per rectangle, and SolidCopyOf to make an RGB888 copy for opaque parts. Both cache their results
 * in the PictureTexture.
 */
#include "platform/sdl/SdlPictureTexture.h"

#include <SDL_image.h>

#include <cstring>
#include <iostream>

namespace zb {

namespace {

uint64_t NextTextureId() {
    // Ids start at 1 and grow with each texture made.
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

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

TexturePixels::TexturePixels(SDL_Texture* texture, const SDL_Rect* rect) : texture_(texture) {
    // SDL_LockTexture fails on textures not made for streaming, so off the software renderer
    // pixels stays null. Formats other than 4 bytes per pixel are refused too.
    if (SDL_QueryTexture(texture, &format_, nullptr, nullptr, nullptr) != 0 || SDL_BYTESPERPIXEL(format_) != 4 ||
        SDL_LockTexture(texture, rect, &pixels_, &pitch_) != 0)
        pixels_ = nullptr;
}

TexturePixels::~TexturePixels() {
    // Unlocks only what the constructor locked.
    if (pixels_) SDL_UnlockTexture(texture_);
}

const TilePlan* PlanOf(PictureTexture& picture, const SDL_Rect& tile) {
    // A rectangle already looked at returns its cached plan, null included, so a tile whose pixels
    // could not be read is not read again.
    for (const auto& [rect, plan] : picture.plans)
        if (SameRect(rect, tile)) return plan ? &*plan : nullptr;
    const TexturePixels read(picture.texture, &tile);
    std::optional<TilePlan> plan;
    // pitch is in bytes, so dividing by 4 gives the row stride in pixels. Opaque RGB888 sheets get
    // no plan.
    if (read.pixels() && read.format() == SDL_PIXELFORMAT_ARGB8888) plan = PlanTile(read.pixels(), read.pitch() / 4, tile.w, tile.h);
    picture.plans.emplace_back(tile, std::move(plan));
    const auto& made = picture.plans.back().second;
    return made ? &*made : nullptr;
}

SDL_Texture* SolidCopyOf(PictureTexture& picture, SDL_Renderer* renderer) {
    if (picture.solid) return picture.solid;
    int w = 0, h = 0;
    if (SDL_QueryTexture(picture.texture, nullptr, nullptr, &w, &h) != 0) return nullptr;
    const TexturePixels read(picture.texture);
    if (!read.pixels() || read.format() != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    SDL_Texture* solid = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!solid) return nullptr;
    // The alpha byte becomes the unused byte of each pixel.
    if (SDL_UpdateTexture(solid, nullptr, read.pixels(), read.pitch()) != 0) {
        SDL_DestroyTexture(solid);
        return nullptr;
    }
    // Without blending, the copy overwrites whatever it is drawn over, which is what opaque parts
    // need.
    SDL_SetTextureBlendMode(solid, SDL_BLENDMODE_NONE);
    picture.solid = solid;
    return solid;
}

PictureTexture::PictureTexture(SDL_Texture* t, std::weak_ptr<void> rendererAlive, bool isOpaque)
    : texture(t), alive(std::move(rendererAlive)), opaque(isOpaque), id(NextTextureId()) {}

PictureTexture::PictureTexture(std::vector<uint8_t> pngBytes, std::string sourceName, SDL_Renderer* target,
                               std::weak_ptr<void> rendererAlive)
    : alive(std::move(rendererAlive)), id(NextTextureId()), png(std::move(pngBytes)), source(std::move(sourceName)),
      renderer(target) {}

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

namespace {

// The texture of a decoded sheet, and whether it is opaque; null when it cannot be made.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* sheet, bool& opaque) {
    using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
    if (!argb) return nullptr;
    // Access is streaming only on the software renderer, where the pixels are later locked for
    // plans and solid copies.
    const int access = IsSoftwareRenderer(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    // An opaque sheet leaves out its alpha: in the framebuffer's own format (the usual 32-bit
    // one) the software renderer copies its rows without converting a pixel.
    opaque = AllOpaque(*argb);
    const Uint32 format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, access, argb->w, argb->h);
    if (!texture) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

std::shared_ptr<PictureTexture> MakePictureTexture(SDL_Renderer* renderer, SDL_Surface* sheet,
                                                   std::weak_ptr<void> rendererAlive) {
    bool opaque = false;
    SDL_Texture* texture = MakeTexture(renderer, sheet, opaque);
    if (!texture) return nullptr;
    return std::make_shared<PictureTexture>(texture, std::move(rendererAlive), opaque);
}

bool DecodeSheet(PictureTexture& picture) {
    if (picture.texture) return true;
    if (picture.png.empty() || picture.alive.expired()) return false;
    // The bytes leave the picture before decoding, so a sheet that fails is reported once and not
    // tried again; a later call returns false.
    const std::vector<uint8_t> png = std::move(picture.png);
    picture.png = {};
    SDL_RWops* source = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> sheet(IMG_LoadTyped_RW(source, 1, "PNG"), &SDL_FreeSurface);
    if (sheet) picture.texture = MakeTexture(picture.renderer, sheet.get(), picture.opaque);
    if (!picture.texture)
        std::cerr << "Picture sheet " << picture.source << " cannot be shown: " << (sheet ? SDL_GetError() : IMG_GetError())
                  << "\n";
    return picture.texture != nullptr;
}

}  // namespace zb
