#pragma once
// What the menu pages share from page to page: the menu background (lights, demonstration
// race, scrolling text), from the intro's end or the return from a race until a race starts,
// and the edit box cursor's blink counter, which runs on across pages.
#include <memory>

namespace zb {

struct Game;
class MenuBackground;

class MenuScenery {
public:
    explicit MenuScenery(Game& game);
    ~MenuScenery();
    MenuScenery(const MenuScenery&) = delete;
    MenuScenery& operator=(const MenuScenery&) = delete;

    // Makes the background unless it runs already.
    void Open();
    // Removes the background with every sprite of it.
    void Close();
    MenuBackground* Background() const { return background_.get(); }

    int BlinkCount = 0;
    bool DemoTrackRefused = false;  // the player was told once that the demonstration cannot run

private:
    Game& game_;
    std::unique_ptr<MenuBackground> background_;
};

}  // namespace zb
