#pragma once
// What the menu pages share from page to page: the menu background (lights, demonstration
// race, scrolling text), from the intro's end or the return from a race until a race starts,
// the edit box cursor's blink counter, which runs on across pages, and the options as the
// options page found them while the player visits the preferences page.
#include <memory>
#include <optional>
#include <string>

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

    // The options page's switches and text as it was opened from the main menu, which its
    // Cancel puts back, also after a visit to the preferences page.
    struct OptionsOnOpening {
        bool musicOn = true;
        bool soundOn = true;
        std::string addText;
    };

    int BlinkCount = 0;
    std::optional<OptionsOnOpening> OptionsAway;  // kept only while the preferences page is shown
    bool DemoTrackRefused = false;  // the player was told once that the demonstration cannot run

private:
    Game& game_;
    std::unique_ptr<MenuBackground> background_;
};

}  // namespace zb
