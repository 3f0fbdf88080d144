/*
 * Draws turned tiles from turned copies kept in a cache that is bounded in bytes and ordered by
 * last use. The angle is rounded to one of a number of steps that grows with the tile's reach. A
 * key of picture id, source, size, centre, step and flip names each copy. A key seen for the first
 * time is drawn by SDL directly. On its second sighting a copy is turned on a private software
 * renderer, trimmed to its visible pixels and uploaded as a streaming texture.
 */
#include "platform/sdl/SdlTurnedTiles.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "platform/sdl/SdlPictureTexture.h"

namespace zb {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
// A turned copy larger than this share of the budget is not kept: it would push out the rest.
constexpr size_t kLargestShare = 4;
// Steps remembered as drawn once, at most; then they are forgotten all together.
constexpr size_t kMaxSeenOnce = 8192;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using TexturePtr = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;

// Distance from the centre to the farthest corner: w 40, h 20 and centre (10, 10) give rx 30, ry
// 10 and a reach of about 31.6.
double Reach(int w, int h, const SDL_FPoint& centre) {
    const double rx = std::max<double>(centre.x, w - centre.x);
    const double ry = std::max<double>(centre.y, h - centre.y);
    return std::hypot(rx, ry);
}

// The smallest rectangle holding every pixel of the surface's top-left size x size square
// that is not wholly transparent; empty when there is none.
SDL_Rect VisibleBox(const SDL_Surface& s, int size) {
    // The bounds start inverted so that the first visible pixel sets them; right still being -1
    // means nothing was visible.
    int left = size, right = -1, top = size, bottom = -1;
    for (int y = 0; y < size; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch);
        for (int x = 0; x < size; ++x) {
            if ((row[x] & 0xFF000000u) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

// A copy of a rectangle of a texture with an alpha channel (SDL turns a picture without one
// differently); null when unreadable.
SurfacePtr CopyWithAlpha(SDL_Texture* texture, const SDL_Rect& r) {
    // The lock holds until return. view only points into the locked pixels, and
    // SDL_ConvertSurfaceFormat copies them into a new surface before the unlock.
    const TexturePixels reading(texture);
    if (!reading.pixels()) return SurfacePtr(nullptr, &SDL_FreeSurface);
    const auto* first = reinterpret_cast<const uint8_t*>(reading.pixels()) + static_cast<ptrdiff_t>(r.y) * reading.pitch() + r.x * 4;
    const SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(first), r.w, r.h, 32, reading.pitch(),
                                                             reading.format()),
                          &SDL_FreeSurface);
    if (!view) return SurfacePtr(nullptr, &SDL_FreeSurface);
    return SurfacePtr(SDL_ConvertSurfaceFormat(view.get(), kFormat, 0), &SDL_FreeSurface);
}

}  // namespace

int TurnStepsFor(double reach) {
    // Half a step of turn moves a pixel at distance `reach` by reach * pi / steps.
    const double needed = std::numbers::pi * reach / kMaxTurnShift;
    // The count is always a multiple of 360 and at least 360: needed 400 gives ceil(400 / 360) =
    // 2, so 720 steps.
    return 360 * std::max(1, static_cast<int>(std::ceil(needed / 360.0)));
}

size_t SdlTurnedTiles::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>{}(k.picture);
    for (const int v : {k.srcX, k.srcY, k.srcW, k.srcH, k.w, k.h, k.step, k.steps, k.flip})
        h = h * 1000003u ^ std::hash<int>{}(v);
    for (const float v : {k.centreX, k.centreY}) h = h * 1000003u ^ std::hash<float>{}(v);
    return h;
}

SdlTurnedTiles::SdlTurnedTiles(SDL_Renderer* renderer, size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

SdlTurnedTiles::~SdlTurnedTiles() {
    evictOver(0);
    if (scratchRenderer_) SDL_DestroyRenderer(scratchRenderer_);
    if (scratch_) SDL_FreeSurface(scratch_);
}

bool SdlTurnedTiles::draw(const PictureTexture& picture, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                          const SDL_FPoint& centre, SDL_RendererFlip flip, const PixelRows<uint32_t>* frame) {
    // The software renderer turns whole pixels: the corner and size are cut to integers.
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    // An empty or negative size draws nothing and counts as success.
    if (w <= 0 || h <= 0) return true;
    const int steps = TurnStepsFor(Reach(w, h, centre));
    // Rounds to the nearest step and wraps negative results. With 360 steps, -90 gives -90 % 360 =
    // -90, then +360 and % 360 give 270; 725 gives 5.
    const int step = static_cast<int>(((std::lround(angle / 360.0 * steps) % steps) + steps) % steps);
    const Key key{picture.id, src.x, src.y, src.w, src.h, w, h, centre.x, centre.y, step, steps, static_cast<int>(flip)};

    Turned* turned = find(key);
    if (!turned) {
        if (seenOnce_.size() >= kMaxSeenOnce) seenOnce_.clear();
        // On the first sighting the tile is drawn by SDL and the key is only remembered, so an
        // angle used once costs no copy. The second sighting removes the key and makes the copy.
        if (seenOnce_.insert(key).second) return turnDirectly(picture, src, dst, key, centre, flip);
        seenOnce_.erase(key);
        Turned made{.key = key};
        // The key has already been removed from seenOnce_, so after a failure the next draw of it
        // is direct again and the one after that retries make.
        if (!make(picture, key, made)) return false;
        lru_.push_front(made);
        index_.emplace(key, lru_.begin());
        bytes_ += made.bytes;
        evictOver(budget_);
        turned = &lru_.front();
    }
    if (!turned->texture) return true;
    Colour tint;
    // The picture's current colour and alpha mods are the tint, so one copy serves every tint.
    SDL_GetTextureColorMod(picture.texture, &tint.r, &tint.g, &tint.b);
    SDL_GetTextureAlphaMod(picture.texture, &tint.a);
    // box is relative to the destination corner and may be negative, because turned pixels reach
    // outside the tile.
    const SDL_Rect target{x + turned->box.x, y + turned->box.y, turned->box.w, turned->box.h};
    if (frame) {
        const TexturePixels pixels(turned->texture);
        if (pixels.pixels()) {
            // Blended on the CPU straight into the frame rows; the byte pitch is divided by 4 for
            // 32-bit pixels.
            BlendTinted({pixels.pixels(), pixels.pitch() / 4, target.w, target.h}, *frame, target.x, target.y, tint);
            return true;
        }
    }
    SDL_SetTextureColorMod(turned->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(turned->texture, tint.a);
    return SDL_RenderCopy(renderer_, turned->texture, nullptr, &target) == 0;
}

bool SdlTurnedTiles::turnDirectly(const PictureTexture& picture, const SDL_Rect& src, const SDL_FRect& dst,
                                  const Key& key, const SDL_FPoint& centre, SDL_RendererFlip flip) {
    // Uses the step's angle rather than the caller's, so the direct drawing matches the copy made
    // later: step 90 of 360 is 90 degrees.
    const double angle = 360.0 * key.step / key.steps;
    return SDL_RenderCopyExF(renderer_, picture.texture, &src, &dst, angle, &centre, flip) == 0;
}

SdlTurnedTiles::Turned* SdlTurnedTiles::find(const Key& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    lru_.splice(lru_.begin(), lru_, it->second);
    return &*it->second;
}

bool SdlTurnedTiles::make(const PictureTexture& picture, const Key& key, Turned& turned) {
    const SurfacePtr tile = CopyWithAlpha(picture.texture, SDL_Rect{key.srcX, key.srcY, key.srcW, key.srcH});
    if (!tile) return false;
    const SDL_FPoint centre{key.centreX, key.centreY};
    // A square that holds the tile turned any way about its centre, plus two pixels on each side:
    // a reach of 31.6 gives 2 * 32 + 4 = 68.
    const int size = 2 * static_cast<int>(std::ceil(Reach(key.w, key.h, centre))) + 4;
    // No copy is made when its square would take more than a quarter of the budget, and draw then
    // reports failure.
    if (static_cast<size_t>(size) * size * 4 > budget_ / kLargestShare || !prepareScratch(size)) return false;

    TexturePtr turning(SDL_CreateTextureFromSurface(scratchRenderer_, tile.get()), &SDL_DestroyTexture);
    if (!turning) return false;
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(picture.texture, &scaleMode);
    SDL_SetTextureScaleMode(turning.get(), scaleMode);
    // Turned without blending onto transparent black, SDL leaves the turned pixels themselves,
    // colour and alpha, just as it would blend them onto the screen.
    SDL_SetTextureBlendMode(turning.get(), SDL_BLENDMODE_NONE);
    SDL_FillRect(scratch_, nullptr, 0);
    // Puts the turning centre in the middle of the square: size 68 and centre (10, 10) give a
    // corner of (24, 24).
    const int cornerX = size / 2 - static_cast<int>(centre.x), cornerY = size / 2 - static_cast<int>(centre.y);
    const SDL_FRect at{static_cast<float>(cornerX), static_cast<float>(cornerY), static_cast<float>(key.w),
                       static_cast<float>(key.h)};
    const double angle = 360.0 * key.step / key.steps;
    // Flushed so that the turned pixels are in scratch_ before they are read.
    if (SDL_RenderCopyExF(scratchRenderer_, turning.get(), nullptr, &at, angle, &centre,
                          static_cast<SDL_RendererFlip>(key.flip)) != 0 ||
        SDL_RenderFlush(scratchRenderer_) != 0)
        return false;

    const SDL_Rect box = VisibleBox(*scratch_, size);
    // Converts from square coordinates back to coordinates relative to the tile's top-left corner.
    turned.box = SDL_Rect{box.x - cornerX, box.y - cornerY, box.w, box.h};
    turned.bytes = sizeof(Turned) + static_cast<size_t>(box.w) * box.h * 4;
    // A wholly transparent result is kept with a null texture, so it is not turned again and draw
    // skips it.
    if (box.w == 0) return true;
    // Streaming, so that a tinted copy can be blended from its pixels (TintedBlend).
    turned.texture = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STREAMING, box.w, box.h);
    if (!turned.texture) return false;
    const auto* first = static_cast<const uint8_t*>(scratch_->pixels) + static_cast<ptrdiff_t>(box.y) * scratch_->pitch + box.x * 4;
    SDL_UpdateTexture(turned.texture, nullptr, first, scratch_->pitch);
    SDL_SetTextureBlendMode(turned.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(turned.texture, scaleMode);
    return true;
}

bool SdlTurnedTiles::prepareScratch(int size) {
    if (scratch_ && scratch_->w >= size) return true;
    if (scratchRenderer_) SDL_DestroyRenderer(scratchRenderer_);
    if (scratch_) SDL_FreeSurface(scratch_);
    scratchRenderer_ = nullptr;
    scratch_ = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, kFormat);
    if (!scratch_) return false;
    scratchRenderer_ = SDL_CreateSoftwareRenderer(scratch_);
    return scratchRenderer_ != nullptr;
}

void SdlTurnedTiles::evictOver(size_t budget) {
    while (bytes_ > budget && !lru_.empty()) {
        Turned& oldest = lru_.back();
        if (oldest.texture) SDL_DestroyTexture(oldest.texture);
        bytes_ -= oldest.bytes;
        index_.erase(oldest.key);
        lru_.pop_back();
    }
}

}  // namespace zb
