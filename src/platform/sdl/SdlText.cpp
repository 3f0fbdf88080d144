/*
 * Draws Latin-1 strings through SDL_ttf using two caches. Fonts are kept per face and clamped
 * size, with failed opens stored as null, so a missing face is looked for only once. Rendered
 * strings are white textures in a list ordered by last use, with a hash map from key to list node.
 * draw finds or renders a texture and tints it on each call, width measures without touching the
 * string cache, and useFonts empties both caches.
 */
#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <iostream>

namespace zb {

namespace {

constexpr const char* kNoFontMessage =
    "No font was found for the game's texts, so they cannot be shown. The game's own fonts belong in "
    "its folder \"Data/fonts\"; reinstalling the game brings them back.";

void PrintMissingFont(const std::string& message) { std::cerr << message << "\n"; }

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, size_t maxCachedStrings)
    : renderer_(renderer), maxStrings_(std::max<size_t>(1, maxCachedStrings)), onMissingFont_(PrintMissingFont) {
    if (!TTF_WasInit() && TTF_Init() != 0) std::cerr << "Cannot start the font renderer: " << TTF_GetError() << "\n";
}

SdlText::~SdlText() {
    forgetFonts();
    // Other owners may still use SDL_ttf; it is shut down with the process.
}

void SdlText::useFonts(FontFinder finder, std::function<void(const std::string&)> onMissingFont) {
    forgetFonts();
    finder_ = std::move(finder);
    // A null callback falls back to printing on standard error.
    onMissingFont_ = onMissingFont ? std::move(onMissingFont) : PrintMissingFont;
    toldNoFont_ = false;
}

void SdlText::forgetFonts() {
    for (Rendered& r : strings_) SDL_DestroyTexture(r.texture);
    strings_.clear();
    index_.clear();
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
}

TTF_Font* SdlText::font(const FontSpec& style) {
    // Sizes below 1 share the size-1 entry; 0 and -3 both key as 1.
    const int size = std::max(1, style.size);
    const auto key = std::make_pair(style.face, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::filesystem::path file = finder_.find(style.face);
    constexpr unsigned kDpi = FontSpec::kDotsPerInch;
    TTF_Font* opened = file.empty() ? nullptr : TTF_OpenFontDPI(file.c_str(), size, kDpi, kDpi);
    if (!opened && !toldNoFont_) {
        toldNoFont_ = true;
        onMissingFont_(kNoFontMessage);
    }
    // A failed open is cached as null too, so the finder is not asked again on every frame.
    fonts_[key] = opened;
    return opened;
}

SdlText::Rendered* SdlText::rendered(const FontSpec& style, std::string_view text) {
    // The key joins face, unclamped size and text with NUL separators, so face "Sans", size 12 and
    // text "Hi" give "Sans", NUL, "12", NUL, "Hi". Colour is left out because it is applied at
    // draw time.
    std::string key = style.face;
    key += '\0';
    key += std::to_string(style.size);
    key += '\0';
    key += text;
    if (auto it = index_.find(key); it != index_.end()) {
        // splice moves the node to the front without invalidating the iterators held in index_.
        strings_.splice(strings_.begin(), strings_, it->second);
        return &strings_.front();
    }
    TTF_Font* f = font(style);
    if (!f) return nullptr;
    // Rendered white; the colour is applied when drawing, so one texture serves every colour.
    const std::string latin1(text);
    SDL_Surface* surface = TTF_RenderText_Blended(f, latin1.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The size is read before the surface is freed.
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    // Evicting before the push keeps the count at or below maxStrings_.
    if (strings_.size() >= maxStrings_) evictOldest();
    strings_.push_front(Rendered{key, texture, w, h});
    index_[std::move(key)] = strings_.begin();
    return &strings_.front();
}

void SdlText::evictOldest() {
    Rendered& oldest = strings_.back();
    SDL_DestroyTexture(oldest.texture);
    index_.erase(oldest.key);
    strings_.pop_back();
}

void SdlText::draw(const FontSpec& style, int x, int y, std::string_view text) {
    if (text.empty()) return;
    Rendered* r = rendered(style, text);
    if (!r) return;
    SDL_SetTextureColorMod(r->texture, style.colour.r, style.colour.g, style.colour.b);
    SDL_SetTextureAlphaMod(r->texture, style.colour.a);
    const SDL_Rect dst{x, y, r->width, r->height};
    SDL_RenderCopy(renderer_, r->texture, nullptr, &dst);
}

int SdlText::width(const FontSpec& style, std::string_view text) {
    if (text.empty()) return 0;
    TTF_Font* f = font(style);
    if (!f) return 0;
    int w = 0, h = 0;
    const std::string latin1(text);
    return TTF_SizeText(f, latin1.c_str(), &w, &h) == 0 ? w : 0;
}

}  // namespace zb
