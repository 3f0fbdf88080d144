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
    // `demoRefusalTold`: whether the player has been told that the demonstration cannot run.
    MenuBackground(Game& game, bool& demoRefusalTold);
    ~MenuBackground();
    MenuBackground(const MenuBackground&) = delete;
    MenuBackground& operator=(const MenuBackground&) = delete;

    // The demonstration race behind the menus; none when its track cannot be used.
    const RaceSession* Demonstration() const { return demonstration_.get(); }

    std::array<TLight*, 3> Lights{};
    TRunningString* RunningString = nullptr;

private:
    Game& game_;
    uint32_t group_;
    // Without a usable demonstration track the menus simply run without the race behind them.
    std::unique_ptr<RaceSession> demonstration_;
};

}  // namespace zb
