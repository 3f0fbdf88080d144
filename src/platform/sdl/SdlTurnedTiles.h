#pragma once
// Turned tiles for the software renderer, which would otherwise turn a tile afresh every time it
// is drawn. A tile turned to an angle is rendered once, with SDL's own turning, and drawn as a
// plain copy after that. Angles are rounded to steps so fine that no pixel of the tile lands
// more than kMaxTurnShift pixels from where the exact angle puts it. The copies least recently
// drawn are dropped once all copies together pass a memory budget. A copy is made the second
// time a tile is drawn at a step, the first time it is turned directly to the step's angle
// (the same pixels): making a copy costs several direct turnings, and a tile that spins on and
// on (the start arrows) never comes back to a step while it is shown.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <unordered_set>

#include "platform/TintedBlend.h"

namespace zb {

struct PictureTexture;

// The furthest any pixel of a cached turned tile may sit from its exact place, in pixels.
constexpr double kMaxTurnShift = 0.25;

// Angle steps in a whole turn for a tile whose farthest pixel is `reach` pixels from the centre
// of rotation: a multiple of 360, so that right angles and whole degrees stay exact.
int TurnStepsFor(double reach);

class SdlTurnedTiles {
public:
    static constexpr size_t kDefaultBudgetBytes = 16u << 20;

    SdlTurnedTiles(SDL_Renderer* renderer, size_t budgetBytes = kDefaultBudgetBytes);
    ~SdlTurnedTiles();
    SdlTurnedTiles(const SdlTurnedTiles&) = delete;
    SdlTurnedTiles& operator=(const SdlTurnedTiles&) = delete;

    // Draws as SDL_RenderCopyExF would with the texture's current colour and alpha, the angle
    // rounded to its step. False (nothing drawn) when no turned copy can be made, say because
    // the texture's pixels cannot be read: the caller then draws the tile itself. Given the
    // renderer's framebuffer (SdlCanvas::directFrame), the copy is blended straight into it with
    // SDL's own arithmetic, several times faster than SDL blends it.
    bool draw(const PictureTexture& picture, const SDL_Rect& src, const SDL_FRect& dst, double angle,
              const SDL_FPoint& centre, SDL_RendererFlip flip, const PixelRows<uint32_t>* frame = nullptr);

    size_t bytes() const { return bytes_; }
    size_t entries() const { return lru_.size(); }

private:
    struct Key {
        uint64_t picture;
        int srcX, srcY, srcW, srcH;
        int w, h;
        float centreX, centreY;
        int step, steps;
        int flip;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Turned {
        Key key;
        SDL_Texture* texture = nullptr;  // null: the turned tile has no visible pixel
        SDL_Rect box{};                  // relative to the destination's whole-pixel corner
        size_t bytes = 0;
    };

    Turned* find(const Key& key);
    bool make(const PictureTexture& picture, const Key& key, Turned& turned);
    bool turnDirectly(const PictureTexture& picture, const SDL_Rect& src, const SDL_FRect& dst, const Key& key,
                      const SDL_FPoint& centre, SDL_RendererFlip flip);
    bool prepareScratch(int size);
    void evictOver(size_t budget);

    SDL_Renderer* renderer_;
    size_t budget_;
    size_t bytes_ = 0;
    std::list<Turned> lru_;  // most recently drawn first
    std::unordered_map<Key, std::list<Turned>::iterator, KeyHash> index_;
    std::unordered_set<Key, KeyHash> seenOnce_;  // drawn once without a copy
    // Where tiles are turned: a software renderer on a surface of our own.
    SDL_Surface* scratch_ = nullptr;
    SDL_Renderer* scratchRenderer_ = nullptr;
};

}  // namespace zb
