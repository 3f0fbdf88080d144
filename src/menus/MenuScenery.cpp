/*
 * Creates the shared menu background on the first Open and drops it on Close, so repeated Open
 * calls keep one background.
 */
#include "menus/MenuScenery.h"

#include "menus/MenuBackground.h"

namespace zb {

MenuScenery::MenuScenery(Game& game) : game_(game) {}

MenuScenery::~MenuScenery() = default;

void MenuScenery::Open() {
    if (!background_) background_ = std::make_unique<MenuBackground>(game_, DemoTrackRefused);
}

void MenuScenery::Close() { background_.reset(); }

}  // namespace zb
