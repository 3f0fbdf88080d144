#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <iostream>

namespace zb {

namespace {

struct FaceFonts {
    std::string_view face;
    std::vector<std::filesystem::path> files;
};

const std::filesystem::path kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

const std::vector<FaceFonts>& FaceTable() {
    static const std::vector<FaceFonts> table = {
        {"Arial Black",
         {"/usr/share/fonts/truetype/lato/Lato-Black.ttf",
          "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf",
          "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf"}},
        {"Arial", {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"}},
        {"Friday13",
         {"/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf",
          "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf"}},
    };
    return table;
}

}  // namespace

std::vector<std::filesystem::path> FontFilesFor(std::string_view face) {
    std::vector<std::filesystem::path> files;
    for (const FaceFonts& entry : FaceTable())
        if (entry.face == face) files = entry.files;
    files.push_back(kFallbackFont);
    return files;
}

SdlText::SdlText(SDL_Renderer* renderer, size_t maxCachedStrings)
    : renderer_(renderer), maxStrings_(std::max<size_t>(1, maxCachedStrings)) {
    if (!TTF_WasInit() && TTF_Init() != 0) std::cerr << "Cannot start the font renderer: " << TTF_GetError() << "\n";
}

SdlText::~SdlText() {
    for (Rendered& r : strings_) SDL_DestroyTexture(r.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    // Other owners may still use SDL_ttf; it is shut down with the process.
}

TTF_Font* SdlText::font(const FontSpec& style) {
    const int size = std::max(1, style.size);
    const auto key = std::make_pair(style.face, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* opened = nullptr;
    for (const auto& file : FontFilesFor(style.face)) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        opened = TTF_OpenFont(file.c_str(), size);
        if (opened) break;
    }
    if (!opened && !warnedNoFont_) {
        std::cerr << "No font found for \"" << style.face << "\"; text is not drawn\n";
        warnedNoFont_ = true;
    }
    fonts_[key] = opened;
    return opened;
}

SdlText::Rendered* SdlText::rendered(const FontSpec& style, std::string_view text) {
    std::string key = style.face;
    key += '\0';
    key += std::to_string(style.size);
    key += '\0';
    key += text;
    if (auto it = index_.find(key); it != index_.end()) {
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
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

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
