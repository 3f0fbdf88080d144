#pragma once
// Fills the game's two image lists from their picture containers and tells the player when a
// container is unreadable or lacks pictures the game asks for.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ImageList.h"
#include "shell/PictureTable.h"

namespace zb {

struct Game;

inline constexpr const char* kPictureLoadFailed = "Cannot be loaded - file error or file crypted!";

// The pictures of the table that belong in `container` but are not in the list, in table order.
std::vector<std::string_view> MissingPictures(const ImageList& list, PictureContainer container);

// The message for a container that lacks pictures: the image list's message, then the first
// few missing names and how many more there are.
std::string MissingPicturesMessage(const std::vector<std::string_view>& missing);

// Loads "Data\data1.oil" (Menus) or "Data\data2.oil" (Race) into `list`. An unreadable
// container leaves the list empty; a container without some pictures keeps the others. Either
// shows one message box, and the game goes on.
void LoadGamePictures(Game& game, ImageList& list, PictureContainer container);

}  // namespace zb
