#pragma once
// Outline text with SDL2_ttf. The game's face names map to free fonts that look close; opened
// fonts and rendered strings are cached (the heads-up display redraws the same strings every
// frame), the strings in a bounded least-recently-used cache.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Canvas.h"

namespace zb {

// The font files tried for a face, best first; the last one is the fallback for every face.
std::vector<std::filesystem::path> FontFilesFor(std::string_view face);

class SdlText {
public:
    explicit SdlText(SDL_Renderer* renderer, size_t maxCachedStrings = 512);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Text is Latin-1; (x, y) is its top-left corner. Size is the font's pixel size.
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

    SDL_Renderer* renderer_;
    size_t maxStrings_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::list<Rendered> strings_;  // most recently used first
    std::unordered_map<std::string, std::list<Rendered>::iterator> index_;
    bool warnedNoFont_ = false;
};

}  // namespace zb
