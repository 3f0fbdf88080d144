/*
 * Loads a picture container into an image list and checks the list against the picture table. When
 * the file fails or pictures are missing, it tells the player through one message box.
 */
#include "shell/PictureLoading.h"

#include "shell/Game.h"

namespace zb {
namespace {

constexpr size_t kNamesShown = 5;

bool Belongs(const PictureSpec& spec, PictureContainer container) {
    // Both sets both bits, so its pictures are expected in either container.
    return container == PictureContainer::Menus ? spec.inMenus() : spec.inRace();
}

const char* ContainerFile(PictureContainer container) {
    return container == PictureContainer::Menus ? "Data\\data1.oil" : "Data\\data2.oil";
}

}  // namespace

std::vector<std::string_view> MissingPictures(const ImageList& list, PictureContainer container) {
    std::vector<std::string_view> missing;
    for (const PictureSpec& spec : PictureTable())
        if (Belongs(spec, container) && list.find(spec.name) == nullptr) missing.push_back(spec.name);
    return missing;
}

std::string MissingPicturesMessage(const std::vector<std::string_view>& missing) {
    std::string text = std::string(kPictureLoadFailed) + "\nMissing pictures: ";
    // With seven missing names, the first five are listed, followed by " and 2 more".
    for (size_t i = 0; i < missing.size() && i < kNamesShown; ++i) {
        if (i > 0) text += ", ";
        text += missing[i];
    }
    if (missing.size() > kNamesShown) text += " and " + std::to_string(missing.size() - kNamesShown) + " more";
    return text;
}

void LoadGamePictures(Game& game, ImageList& list, PictureContainer container) {
    // A failed load shows only the load message; the missing check runs only on a loaded list.
    if (!game.platform.pictures.Load(list, game.DataPath(ContainerFile(container)))) {
        game.window().messageBox(kPictureLoadFailed);
        return;
    }
    if (const auto missing = MissingPictures(list, container); !missing.empty())
        game.window().messageBox(MissingPicturesMessage(missing));
}

}  // namespace zb
