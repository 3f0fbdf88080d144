#include "platform/sdl/SdlPictureLoader.h"

#include <SDL_image.h>

#include "platform/ContainerLoading.h"
#include "platform/sdl/SdlPictureTexture.h"

namespace zb {

SdlPictureLoader::SdlPictureLoader(SDL_Renderer* renderer, std::weak_ptr<void> rendererAlive)
    : renderer_(renderer), rendererAlive_(std::move(rendererAlive)) {}

bool SdlPictureLoader::Load(ImageList& list, const std::filesystem::path& container) {
    return LoadPictureContainer(list, container, [this](const OilEntry& entry, const std::vector<uint8_t>& bytes) {
        ReadPngSize(bytes);  // sheets are PNG only, whatever else SDL_image could read
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> sheet(IMG_LoadTyped_RW(source, 1, "PNG"),
                                                                        &SDL_FreeSurface);
        if (!sheet) throw OilError(entry.file + ": " + IMG_GetError());
        Picture p;
        p.texture = MakePictureTexture(renderer_, sheet.get(), rendererAlive_);
        if (!p.texture) throw OilError(entry.file + ": " + SDL_GetError());
        p.width = sheet->w;
        p.height = sheet->h;
        return p;
    });
}

const Picture& SdlPictureLoader::AddPixels(ImageList& list, std::string name, int width, int height,
                                           const std::vector<uint8_t>& rgba) {
    Picture p = SizedPicture(std::move(name), width, height);
    if (rgba.size() == static_cast<std::size_t>(width) * height * 4) {
        // SDL only reads the pixels here: the surface borrows them for the copy into the texture.
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> sheet(
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                               SDL_PIXELFORMAT_RGBA32),
            &SDL_FreeSurface);
        if (sheet) p.texture = MakePictureTexture(renderer_, sheet.get(), rendererAlive_);
    }
    return list.add(std::move(p));
}

}  // namespace zb
