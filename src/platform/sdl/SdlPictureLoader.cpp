/*
 * Makes pictures on an SDL renderer. Load reads a container, gives each PNG sheet its size at once
 * and queues the sheet for decoding later. AddPixels makes a texture straight from RGBA pixels.
 * decodeOnePending works through the queue one sheet at a time.
 */
#include "platform/sdl/SdlPictureLoader.h"

#include "platform/ContainerLoading.h"
#include "platform/sdl/SdlPictureTexture.h"

namespace zb {

SdlPictureLoader::SdlPictureLoader(SDL_Renderer* renderer, std::weak_ptr<void> rendererAlive)
    : renderer_(renderer), rendererAlive_(std::move(rendererAlive)) {}

bool SdlPictureLoader::Load(ImageList& list, const std::filesystem::path& container) {
    return LoadPictureContainer(list, container, [this](const OilEntry& entry, const std::vector<uint8_t>& bytes) {
        const ImageSize size = ReadPngSize(bytes);  // sheets are PNG only, whatever else SDL_image could read
        auto texture = std::make_shared<PictureTexture>(bytes, entry.file, renderer_, rendererAlive_);
        // The queue holds weak references, so a picture dropped before it is decoded is simply
        // skipped.
        pending_.push_back(texture);
        Picture p;
        p.texture = std::move(texture);
        p.width = size.width;
        p.height = size.height;
        return p;
    });
}

const Picture& SdlPictureLoader::AddPixels(ImageList& list, std::string name, int width, int height,
                                           const std::vector<uint8_t>& rgba) {
    Picture p = SizedPicture(std::move(name), width, height);
    // Pixels of the wrong length are not read, and the picture is added without a texture.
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

bool SdlPictureLoader::decodeOnePending() {
    while (!pending_.empty()) {
        const std::shared_ptr<PictureTexture> next = pending_.front().lock();
        pending_.pop_front();
        // Sheets already decoded because they were drawn, and sheets that were dropped, are passed
        // over. A decode that fails still counts as the one done and returns true.
        if (next && !next->texture && !next->png.empty()) {
            DecodeSheet(*next);
            return true;
        }
    }
    return false;
}

}  // namespace zb
