/*
 * Loads a container for sizes only: its decoder reads each sheet's width and height from the PNG
 * header and leaves the texture unset.
 */
#include "platform/MetadataPictureLoader.h"

#include "platform/ContainerLoading.h"

namespace zb {

bool MetadataPictureLoader::Load(ImageList& list, const std::filesystem::path& container) {
    return LoadPictureContainer(list, container, [](const OilEntry&, const std::vector<uint8_t>& bytes) {
        const ImageSize size = ReadPngSize(bytes);
        Picture p;
        p.width = size.width;
        p.height = size.height;
        return p;
    });
}

}  // namespace zb
