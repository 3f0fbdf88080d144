#include "platform/sdl/SdlCanvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

#include "platform/SurfaceMapping.h"
#include "platform/sdl/SdlPictureTexture.h"

namespace zb {

namespace {

// True when surface pixels are framebuffer pixels: no scaling, no letterbox.
bool DrawsOneToOne(SDL_Renderer* renderer) {
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    return sx == 1.0f && sy == 1.0f && viewport.x == 0 && viewport.y == 0 && !SDL_RenderIsClipEnabled(renderer);
}

bool OnSurface(const SDL_Rect& r) { return r.x < kScreenWidth && r.y < kScreenHeight && r.x + r.w > 0 && r.y + r.h > 0; }

}  // namespace

SdlCanvas::SdlCanvas(SdlWindow& window) : renderer_(window.renderer()), text_(window.renderer()) {
    // A GPU turns tiles for free; only the software renderer gains from keeping turned copies.
    if (IsSoftwareRenderer(renderer_)) turned_.emplace(renderer_);
    partsAllowed_ = turned_.has_value() && DrawsOneToOne(renderer_);
}

void SdlCanvas::clear() {
    // The window's size may have changed since the last frame.
    partsAllowed_ = turned_.has_value() && DrawsOneToOne(renderer_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlCanvas::endScene() {
    if (presenting_) SDL_RenderPresent(renderer_);
}

namespace {

// True when the tile, turned any way about its centre of rotation, cannot touch the surface.
bool OffSurface(const SDL_FRect& dst, const SDL_FPoint& centre) {
    const float px = dst.x + centre.x, py = dst.y + centre.y;
    const float reachX = std::max(centre.x, dst.w - centre.x);
    const float reachY = std::max(centre.y, dst.h - centre.y);
    const float reach = std::sqrt(reachX * reachX + reachY * reachY);
    return px + reach < 0.0f || py + reach < 0.0f || px - reach > kScreenWidth || py - reach > kScreenHeight;
}

}  // namespace

void SdlCanvas::drawTile(const Picture& picture, int tile, float x, float y, float w, float h,
                         const DrawParams& params) {
    PictureTexture* pt = picture.texture.get();
    const int columns = picture.columns();
    if (!pt || columns <= 0 || picture.rows() <= 0 || !DecodeSheet(*pt)) return;
    tile = picture.clampTile(tile);
    const SDL_Rect src{(tile % columns) * picture.tileWidth, (tile / columns) * picture.tileHeight,
                       picture.tileWidth, picture.tileHeight};
    int flip = (params.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (params.mirrorY ? SDL_FLIP_VERTICAL : 0);
    // A negative size draws the tile mirrored, as a negative scale would.
    if (w < 0) {
        w = -w;
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    if (h < 0) {
        h = -h;
        flip ^= SDL_FLIP_VERTICAL;
    }
    const SDL_FRect dst{x, y, w, h};
    const SDL_FPoint centre{w * params.centreX, h * params.centreY};
    // The world is drawn whole every frame; the software renderer turns a tile before clipping
    // it, so tiles wholly off the surface are skipped here.
    if (OffSurface(dst, centre)) return;
    SDL_SetTextureColorMod(pt->texture, params.colour.r, params.colour.g, params.colour.b);
    SDL_SetTextureAlphaMod(pt->texture, params.colour.a);
    // Most tiles are drawn unturned; the plain copy is much cheaper on the software renderer,
    // and cheaper still without blending when nothing of the tile can show through.
    if (params.angle == 0.0f && flip == SDL_FLIP_NONE) {
        const bool blend = !pt->opaque || params.colour.a != 255;
        if (blend && partsAllowed_ && drawInParts(*pt, src, dst, params.colour)) return;
        SDL_SetTextureBlendMode(pt->texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(renderer_, pt->texture, &src, &dst);
        return;
    }
    // Turned corners are transparent, whatever the tile.
    SDL_SetTextureBlendMode(pt->texture, SDL_BLENDMODE_BLEND);
    const auto rendererFlip = static_cast<SDL_RendererFlip>(flip);
    if (turned_ && turned_->draw(*pt, src, dst, params.angle, centre, rendererFlip, directFrame())) return;
    SDL_RenderCopyExF(renderer_, pt->texture, &src, &dst, params.angle, &centre, rendererFlip);
}

bool SdlCanvas::drawInParts(PictureTexture& picture, const SDL_Rect& src, const SDL_FRect& dst, Colour colour) {
    // The renderer cuts the corner and size to whole pixels; a stretched tile is drawn whole.
    if (static_cast<int>(dst.w) != src.w || static_cast<int>(dst.h) != src.h) return false;
    const TilePlan* plan = PlanOf(picture, src);
    if (!plan) return false;
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    // Tinted or faded, opaque parts are blended too (from the tile itself, like the rest).
    const bool plain = IsPlain(colour);
    SDL_Texture* solid = nullptr;
    if (plain && std::any_of(plan->parts.begin(), plan->parts.end(), [](const TilePart& p) { return p.opaque; })) {
        solid = SolidCopyOf(picture, renderer_);
        if (!solid) return false;
    }
    if (blendPartsDirectly(picture, *plan, src, x, y, colour, solid)) return true;
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    for (const TilePart& part : plan->parts) {
        const SDL_Rect to{x + part.x, y + part.y, part.w, part.h};
        if (!OnSurface(to)) continue;
        const SDL_Rect from{src.x + part.x, src.y + part.y, part.w, part.h};
        SDL_RenderCopy(renderer_, part.opaque && solid ? solid : picture.texture, &from, &to);
    }
    return true;
}

bool SdlCanvas::blendPartsDirectly(PictureTexture& picture, const TilePlan& plan, const SDL_Rect& src, int x, int y,
                                   Colour colour, SDL_Texture* solid) {
    const PixelRows<uint32_t>* frame = directFrame();
    if (!frame) return false;
    const TexturePixels pixels(picture.texture);
    if (!pixels.pixels() || pixels.format() != SDL_PIXELFORMAT_ARGB8888) return false;
    const int stride = pixels.pitch() / 4;
    for (const TilePart& part : plan.parts) {
        const SDL_Rect to{x + part.x, y + part.y, part.w, part.h};
        if (!OnSurface(to)) continue;
        if (part.opaque && solid) {
            // Parts never overlap: this copy may land after the blends of the other parts.
            const SDL_Rect from{src.x + part.x, src.y + part.y, part.w, part.h};
            SDL_RenderCopy(renderer_, solid, &from, &to);
            continue;
        }
        const uint32_t* first = pixels.pixels() + static_cast<ptrdiff_t>(src.y + part.y) * stride + src.x + part.x;
        BlendTinted({first, stride, part.w, part.h}, *frame, to.x, to.y, colour);
    }
    return true;
}

const PixelRows<uint32_t>* SdlCanvas::directFrame() {
    if (!partsAllowed_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    // What the renderer has queued lands first.
    if (SDL_RenderFlush(renderer_) != 0) return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888) return nullptr;
    frame_ = {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, std::min(surface->w, kScreenWidth),
              std::min(surface->h, kScreenHeight)};
    return &frame_;
}

void SdlCanvas::drawText(const FontSpec& font, int x, int y, std::string_view text) { text_.draw(font, x, y, text); }

int SdlCanvas::textWidth(const FontSpec& font, std::string_view text) { return text_.width(font, text); }

void SdlCanvas::fillRect(int x, int y, int w, int h, Colour colour) {
    SDL_SetRenderDrawBlendMode(renderer_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    const SDL_Rect rect{x, y, w, h};
    SDL_RenderFillRect(renderer_, &rect);
}

std::vector<uint32_t> SdlCanvas::readFrame() {
    using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    int dw = 0, dh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0 || dw <= 0 || dh <= 0) return {};

    // Without the logical size the whole output is read at its own pixels; the picture is then
    // cut out of the letterbox and scaled back to the surface's size.
    SurfacePtr window(SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888),
                     &SDL_FreeSurface);
    if (!window || !frame) return {};
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, window->pixels, window->pitch);
    SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
    if (read != 0) return {};

    const SurfaceFit fit = FitSurface(dw, dh);
    SDL_Rect src{fit.offsetX, fit.offsetY, fit.width, fit.height};
    SDL_SetSurfaceBlendMode(window.get(), SDL_BLENDMODE_NONE);
    const int copied = (fit.width == kScreenWidth && fit.height == kScreenHeight)
                           ? SDL_BlitSurface(window.get(), &src, frame.get(), nullptr)
                           : SDL_BlitScaled(window.get(), &src, frame.get(), nullptr);
    if (copied != 0) return {};

    std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    for (int row = 0; row < kScreenHeight; ++row) {
        const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) + row * frame->pitch);
        std::copy(line, line + kScreenWidth, pixels.begin() + static_cast<ptrdiff_t>(row) * kScreenWidth);
    }
    return pixels;
}

bool SdlCanvas::saveScreenshot(const std::filesystem::path& file) {
    std::vector<uint32_t> pixels = readFrame();
    if (pixels.empty()) return false;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kScreenWidth, kScreenHeight, 32, kScreenWidth * 4,
                                           SDL_PIXELFORMAT_ARGB8888),
        &SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        std::cerr << "Cannot write " << file.string() << ": " << SDL_GetError() << "\n";
        return false;
    }
    return true;
}

}  // namespace zb
