#pragma once
// Outline text with SDL2_ttf. The game's face names map to free fonts that look close (see
// FontFinder); opened fonts and rendered strings are cached (the heads-up display redraws the
// same strings every frame), the strings in a bounded least-recently-used cache.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Canvas.h"
#include "platform/sdl/FontFinder.h"

namespace zb {

class SdlText {
public:
    explicit SdlText(SDL_Renderer* renderer, size_t maxCachedStrings = 512);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Where fonts are found (default: system fonts only) and who is told, once, that a face has
    // no font at all (default: standard error). Forgets the fonts opened so far.
    void useFonts(FontFinder finder, std::function<void(const std::string&)> onMissingFont);

    // Text is Latin-1; (x, y) is its top-left corner. Size is in points at 96 dpi.
    void draw(const FontSpec& font, int x, int y, std::string_view text);
    int width(const FontSpec& font, std::string_view text);

    size_t cachedStrings() const { return strings_.size(); }

private:
    struct Rendered {
        std::string key;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    TTF_Font* font(const FontSpec& style);
    Rendered* rendered(const FontSpec& style, std::string_view text);
    void evictOldest();
    void forgetFonts();

    SDL_Renderer* renderer_;
    size_t maxStrings_;
    FontFinder finder_;
    std::function<void(const std::string&)> onMissingFont_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::list<Rendered> strings_;  // most recently used first
    std::unordered_map<std::string, std::list<Rendered>::iterator> index_;
    bool toldNoFont_ = false;
};

}  // namespace zb
