#include "shell/Screen.h"

namespace zb {

namespace {

int liveScreens = 0;  // one thread: screens are made and destroyed on the game's thread only

}  // namespace

Screen::Screen(TGameState state) : state_(state) { ++liveScreens; }

Screen::~Screen() { --liveScreens; }

int Screen::LiveCount() { return liveScreens; }

}  // namespace zb
