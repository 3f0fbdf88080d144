#pragma once
// Preferences, behind the options page's "More" button: the race keys and pad buttons (press
// a key to bind it; Escape cancels; an input another action has is refused), the Arrows and
// WASD key presets, music and effects volume, difficulty, vsync and pausing when the window
// loses focus. Everything takes effect at once and is saved in "Preferences.ini" on leaving.
//
// Keys on the page: Up and Down choose an item, Left and Right change it, Enter works it,
// Escape goes back to the options. A pad works it through its page keys.
#include <string>
#include <vector>

#include "menus/MenuPage.h"
#include "shell/GameState.h"
#include "shell/ActionBindings.h"

namespace zb {

struct Preferences;

// The page's screen state, after the game's own.
inline constexpr TGameState gsPreferences = static_cast<TGameState>(21);

class PreferencesPage : public MenuPage {
public:
    PreferencesPage(Game& game, MenuScenery& scenery);

    void Process() override;
    // While a pad input is awaited the pad works no page keys.
    bool ReadsPad() const override { return capture_ == Capture::Pad; }

    enum class ItemKind { Key, Pad, Music, Effects, Difficulty, Vsync, FocusPause, ArrowKeys, WasdKeys };
    struct Item {
        ItemKind kind;
        RaceAction action = RaceAction::Accelerate;  // Key and Pad items
        int x = 0, y = 0, width = 0, height = 0;
    };

    // For tests: the items in keyboard order, the one chosen, the line under the items.
    const std::vector<Item>& Items() const { return items_; }
    int Chosen() const { return chosen_; }
    const std::string& Message() const { return message_; }
    bool Capturing() const { return capture_ != Capture::None; }

protected:
    void SetUp() override;

private:
    enum class Capture { None, Key, Pad };

    Preferences& Prefs();
    void AddItems();
    void Choose(int index);
    void Work(int index, int pointerX);
    void Change(int index, int direction, bool goRound = false);
    void SetVolume(ItemKind kind, int percent);
    void StartCapture(Capture what, RaceAction action);
    void EndCapture(std::string message);
    void CaptureKey();
    void CapturePad();
    void Bind(ActionBindings& bindings, int input, std::string_view inputName);
    void AnswerKeys();
    void GoBack();

    void DrawPanel();
    void DrawItem(const Item& item, bool chosen);
    void DrawCell(const Item& item, std::string_view text, bool lit);
    void DrawSlider(const Item& item, int percent);
    void DrawSwitch(const Item& item, bool on);

    std::vector<Item> items_;
    int chosen_ = 0;
    Capture capture_ = Capture::None;
    RaceAction captured_ = RaceAction::Accelerate;
    std::string message_;
    bool warning_ = false;  // the message tells of a refused input
};

}  // namespace zb
