#pragma once
// What runs behind the menu pages: the corner lights, the demonstration race and the scrolling
// text. Made when the menus open, gone with every sprite of it when a race starts.
#include <array>
#include <cstdint>
#include <memory>

namespace zb {

struct Game;
class RaceSession;
class TLight;
class TRunningString;

class MenuBackground {
public:
    explicit MenuBackground(Game& game);
    ~MenuBackground();
    MenuBackground(const MenuBackground&) = delete;
    MenuBackground& operator=(const MenuBackground&) = delete;

    std::array<TLight*, 3> Lights{};
    TRunningString* RunningString = nullptr;

private:
    Game& game_;
    uint32_t group_;
    // Without a usable demonstration track the menus simply run without the race behind them.
    std::unique_ptr<RaceSession> demonstration_;
};

}  // namespace zb
