/*
 * Draws over the help page's key pictures wherever the player's bindings differ from them. For
 * each visible cap whose bound key is not the pictured one, it paints a plain face inside the
 * cap's border and centres the bound key's name on it. When a pad is connected and the first cap
 * is visible, it also writes each action row's pad inputs at a fixed column.
 */
#include "menus/BoundKeyCaps.h"

#include <string>

#include "actors/THelpButton.h"
#include "platform/Keys.h"
#include "shell/Game.h"
#include "shell/InputNames.h"

namespace zb {

namespace {

// What each pictured cap stands for: an action and which of its keys.
struct CapMeaning {
    RaceAction action;
    // Selects which of the action's keys this cap stands for: the handbrake has two caps, index 1
    // pictured as Ctrl and index 0 as Space.
    size_t index;
    int pictured;  // the key the picture shows
};
// Rows follow the order of the caps array the caller passes, so kCaps[i] describes caps[i].
constexpr std::array<CapMeaning, 8> kCaps = {{
    {RaceAction::Accelerate, 0, vk::Up},
    {RaceAction::Brake, 0, vk::Down},
    {RaceAction::Left, 0, vk::Left},
    {RaceAction::Right, 0, vk::Right},
    {RaceAction::Handbrake, 1, vk::Control},
    {RaceAction::Pause, 0, vk::KeyP},
    {RaceAction::Handbrake, 0, vk::Space},
    {RaceAction::Leave, 0, vk::Escape},
}};

constexpr Colour kCapFace{0xf4, 0xf6, 0xf8, 255};
constexpr int kCapInset = 4;
const FontSpec kCapFont{"Arial", 10, Colour{0x1d, 0x27, 0x33, 255}};
const FontSpec kPadFont{"Arial Black", 9, Colour{0xf0, 0xb4, 0x29, 255}};

// The help picture's rows of action names, and where the pad's inputs go beside them.
struct PadRow {
    int y;
    RaceAction first, second;  // the steering row names both directions
};
constexpr std::array<PadRow, 6> kPadRows = {{
    {226, RaceAction::Accelerate, RaceAction::Accelerate},
    {272, RaceAction::Brake, RaceAction::Brake},
    {318, RaceAction::Left, RaceAction::Right},
    {365, RaceAction::Pause, RaceAction::Pause},
    {412, RaceAction::Handbrake, RaceAction::Handbrake},
    {456, RaceAction::Leave, RaceAction::Leave},
}};
constexpr int kPadColumnX = 592;

std::string PadText(const ActionBindings& pad, const PadRow& row) {
    // Only each action's first pad input is shown; the steering row joins its two actions with a
    // slash.
    std::string text(PadInputLabel(pad.of(row.first)[0]));
    if (row.second != row.first) text += " / " + std::string(PadInputLabel(pad.of(row.second)[0]));
    return text;
}

}  // namespace

void DrawBoundKeyCaps(Game& game, const std::array<THelpButton*, 8>& caps) {
    Canvas& canvas = game.canvas();
    for (size_t i = 0; i < caps.size(); ++i) {
        const THelpButton* cap = caps[i];
        if (!cap || !cap->Visible) continue;
        const CapMeaning& m = kCaps[i];
        const int bound = game.comfort.preferences.keys.of(m.action)[m.index];
        // A binding that still matches the picture leaves the cap as drawn.
        if (bound == m.pictured) continue;
        const int x = static_cast<int>(cap->X) + kCapInset, y = static_cast<int>(cap->Y) + kCapInset;
        const int w = cap->Width - 2 * kCapInset, h = cap->Height - 2 * kCapInset;
        canvas.fillRect(x, y, w, h, kCapFace);
        // A binding of 0 gets an empty name, so the cap is blanked out.
        const std::string name = bound ? KeyName(bound) : "";
        // The name is centred across the inset width of the cap.
        canvas.drawText(kCapFont, x + (w - canvas.textWidth(kCapFont, name)) / 2, y + h / 2 - 8, name);
    }
    // The pad labels depend on the first cap's visibility, so they appear and disappear with the
    // key pictures.
    if (game.comfort.pad.Connected == 0 || !caps[0] || !caps[0]->Visible) return;
    for (const PadRow& row : kPadRows) canvas.drawText(kPadFont, kPadColumnX, row.y, PadText(game.comfort.preferences.pad, row));
}

}  // namespace zb
