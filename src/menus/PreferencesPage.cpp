/*
 * Runs the preferences page as a flat list of items drawn by hand on a panel, each covered by an
 * invisible GUI button for the pointer. AddItems fills items_ in keyboard order: a key cell per
 * race action, a pad cell per action, the five settings, then the two key presets; chosen_ indexes
 * that list. Each frame, Process sends keys through AnswerKeys, which either feeds a running
 * capture or moves and works the chosen item, and then draws everything. Work and Change write the
 * game's preferences directly and apply volume and vsync at once, and GoBack saves before
 * returning to the options page.
 */
#include "menus/PreferencesPage.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/Keys.h"
#include "shell/Game.h"
#include "shell/GamePreferences.h"
#include "shell/InputNames.h"
#include "shell/Preferences.h"

namespace zb {

namespace {

constexpr Colour kPanelColour{0x1d, 0x27, 0x33, 217};
constexpr Colour kGold{0xf0, 0xb4, 0x29, 255};
constexpr Colour kCellColour{0x2c, 0x3b, 0x4c, 255};
constexpr Colour kTeal{0x2f, 0xb6, 0xa8, 255};
constexpr Colour kTrackColour{0x0f, 0x16, 0x1e, 255};
constexpr Colour kKnobColour{0xdf, 0xe6, 0xee, 255};
const FontSpec kLabelFont{"Arial Black", 11, Colour{0xdf, 0xe6, 0xee, 255}};
const FontSpec kHeadFont{"Arial Black", 10, Colour{0xf0, 0xb4, 0x29, 255}};
const FontSpec kCellFont{"Arial", 11, Colour{0xff, 0xff, 0xff, 255}};
const FontSpec kLitCellFont{"Arial", 11, Colour{0x1d, 0x27, 0x33, 255}};
const FontSpec kMessageFont{"Arial Black", 11, Colour{0xff, 0xff, 0xff, 255}};
const FontSpec kWarningFont{"Arial Black", 11, Colour{0xff, 0x8a, 0x65, 255}};

struct Box {
    int x, y, width, height;
};
// The panel is filled gold and then overdrawn inset by kBorder, which leaves a 3-pixel gold frame
// around an inner fill of 754 by 380 at (23, 109).
constexpr Box kPanel{20, 106, 760, 386};
constexpr int kBorder = 3;

// Left: one row an action, its key and its pad input.
constexpr int kActionLabelX = 40;
// Each action's row sits at kFirstRowY + action * kRowStep, so an action with value 2 is drawn at
// y 226.
constexpr int kKeyX = 232, kPadX = 354, kCellWidth = 112, kCellHeight = 30;
constexpr int kFirstRowY = 150, kRowStep = 38;
constexpr int kHeadY = 120;
// Right: the other settings.
constexpr int kSettingLabelX = 490;
constexpr int kControlX = 618, kControlWidth = 142;
// The WASD preset is placed at kControlX + kControlWidth - kPresetWidth = 632, so its right edge
// lines up with the controls at 760. The Arrows preset starts at the label column.
constexpr int kPresetY = 404, kPresetWidth = 128;
constexpr int kMessageY = 452;

constexpr int kVolumeStep = 10;
// The back button starts below the panel at y 660, and Process passes kBackY and kBackSlide to
// Slide each frame.
constexpr float kBackX = 330, kBackStartY = 660, kBackY = 512, kBackSlide = -20;

// Difficulty is stepped as an index into this array, so this order decides what Left and Right
// reach.
constexpr std::array<Difficulty, 3> kDifficulties = {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard};

struct Setting {
    PreferencesPage::ItemKind kind;
    std::string_view label;
};
// The settings take the right-hand rows by their index here, sharing y positions with the action
// rows.
constexpr std::array<Setting, 5> kSettings = {{
    {PreferencesPage::ItemKind::Music, "Music volume"},
    {PreferencesPage::ItemKind::Effects, "Effects volume"},
    {PreferencesPage::ItemKind::Difficulty, "Difficulty"},
    {PreferencesPage::ItemKind::Vsync, "Vsync"},
    {PreferencesPage::ItemKind::FocusPause, "Pause when away"},
}};

// RaceActions() is indexed by the enum's value, so that list has to be in action order.
std::string_view ActionLabel(RaceAction action) { return RaceActions()[static_cast<size_t>(action)].label; }

// The inputs of an action as the page shows them: the first, and "+1" for each other.
template <class Name>
std::string InputsText(const ActionBindings::Inputs& inputs, Name name) {
    // Zero marks an empty input slot. With two inputs set, the text is the first one's name
    // followed by " +1"; with none, it is "-".
    const auto count = std::count_if(inputs.begin(), inputs.end(), [](int input) { return input != 0; });
    if (count == 0) return "-";
    std::string text(name(inputs[0]));
    if (count > 1) text += " +" + std::to_string(count - 1);
    return text;
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    // The cast to unsigned char keeps std::toupper defined for bytes above 127.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

}  // namespace

PreferencesPage::PreferencesPage(Game& game, MenuScenery& scenery) : MenuPage(game, scenery, gsPreferences) {}

// Every change the page makes goes straight into the game's own preferences, so it takes effect
// before any save.
Preferences& PreferencesPage::Prefs() { return game_.comfort.preferences; }

void PreferencesPage::SetUp() {
    game_.ClearKeyReleased();
    BeginLayout();
    AddItems();
    // The back button takes slot 1, Button[0], which Process slides and GoBack answers.
    AddMenuButton(1, "b_back", kBackX, kBackStartY, [this] { GoBack(); });
    FrameCount = 0;
}

// With N race actions, indexes 0 to N-1 are key cells, N to 2N-1 are pad cells, 2N to 2N+4 are the
// settings, and the last two are the presets. Change relies on this order to jump between columns.
void PreferencesPage::AddItems() {
    for (const RaceActionInfo& info : RaceActions())
        items_.push_back({ItemKind::Key, info.action, kKeyX, kFirstRowY + static_cast<int>(info.action) * kRowStep,
                          kCellWidth, kCellHeight});
    for (const RaceActionInfo& info : RaceActions())
        items_.push_back({ItemKind::Pad, info.action, kPadX, kFirstRowY + static_cast<int>(info.action) * kRowStep,
                          kCellWidth, kCellHeight});
    for (size_t i = 0; i < kSettings.size(); ++i)
        items_.push_back({kSettings[i].kind, RaceAction::Accelerate, kControlX,
                          kFirstRowY + static_cast<int>(i) * kRowStep, kControlWidth, kCellHeight});
    items_.push_back({ItemKind::ArrowKeys, RaceAction::Accelerate, kSettingLabelX, kPresetY, kPresetWidth, kCellHeight});
    items_.push_back({ItemKind::WasdKeys, RaceAction::Accelerate, kControlX + kControlWidth - kPresetWidth, kPresetY,
                      kPresetWidth, kCellHeight});

    // The pointer works every item through a button without a picture over it.
    for (size_t i = 0; i < items_.size(); ++i) {
        GuiButton* b = gui_.Page()->AddButton();
        const Item& item = items_[i];
        b->X = static_cast<float>(item.x);
        b->Y = static_cast<float>(item.y);
        b->Width = item.width;
        b->Height = item.height;
        // A click during a capture is ignored. Otherwise it chooses the item and works it with the
        // pointer's x, which only the sliders use.
        b->OnClick = [this, i] {
            if (Capturing()) return;
            Choose(static_cast<int>(i));
            Work(static_cast<int>(i), game_.window().mousePosition().x);
        };
    }
}

void PreferencesPage::Choose(int index) {
    // Clamping keeps chosen_ inside the list whatever index the callers compute.
    chosen_ = std::clamp(index, 0, static_cast<int>(items_.size()) - 1);
}

void PreferencesPage::SetVolume(ItemKind kind, int percent) {
    int& volume = kind == ItemKind::Music ? Prefs().musicVolume : Prefs().effectsVolume;
    // The value is clamped to 0..kMaxVolume, so Right at the top leaves the volume at the maximum.
    volume = std::clamp(percent, 0, Preferences::kMaxVolume);
    ApplyVolumes(game_);
    // The effects are heard at their new level at once; the music plays on at its own.
    if (kind == ItemKind::Effects) game_.PlayEffect("check");
}

// Enter or a click: capture an input, toggle a switch, take a preset; a click on a slider sets it.
void PreferencesPage::Work(int index, int pointerX) {
    const Item& item = items_[static_cast<size_t>(index)];
    switch (item.kind) {
        case ItemKind::Key: StartCapture(Capture::Key, item.action); break;
        case ItemKind::Pad: StartCapture(Capture::Pad, item.action); break;
        case ItemKind::Music:
        case ItemKind::Effects:
            // Enter passes -1, which is left of every item, so Enter leaves a slider alone. A
            // click maps its offset across the item's full width onto 0..kMaxVolume, then adds 5
            // and truncates to a multiple of 10, rounding to the nearest 10. For example, a click
            // 71 pixels into the 142-wide item gives kMaxVolume / 2 before rounding.
            if (pointerX >= item.x)
                SetVolume(item.kind, ((pointerX - item.x) * Preferences::kMaxVolume / item.width + kVolumeStep / 2) /
                                         kVolumeStep * kVolumeStep);
            break;
        case ItemKind::Difficulty:
        case ItemKind::Vsync:
        // These three kinds act as a Right press that goes round at the end.
        case ItemKind::FocusPause: Change(index, +1, true); break;
        case ItemKind::ArrowKeys:
            // A preset replaces every key binding at once, ends any capture and names the preset
            // in the message line.
            Prefs().keys = ArrowKeys();
            EndCapture("Keys: arrows");
            ClickSound();
            break;
        case ItemKind::WasdKeys:
            Prefs().keys = WasdKeys();
            EndCapture("Keys: W A S D");
            ClickSound();
            break;
    }
}

// Left or Right: a step of a slider or the difficulty, a switch over, or the item beside.
void PreferencesPage::Change(int index, int direction, bool goRound) {
    const Item& item = items_[static_cast<size_t>(index)];
    Preferences& p = Prefs();
    switch (item.kind) {
        // Left and Right on a key cell both jump to the same action's pad cell, kRaceActionCount
        // items on; on a pad cell they jump back.
        case ItemKind::Key: Choose(index + kRaceActionCount); break;
        case ItemKind::Pad: Choose(index - kRaceActionCount); break;
        case ItemKind::Music: SetVolume(item.kind, p.musicVolume + direction * kVolumeStep); break;
        case ItemKind::Effects: SetVolume(item.kind, p.effectsVolume + direction * kVolumeStep); break;
        case ItemKind::Difficulty: {
            const int level = static_cast<int>(p.difficulty) + direction;
            const int last = static_cast<int>(kDifficulties.size()) - 1;
            // Enter and clicks go round; the arrows stop at either end.
            p.difficulty = kDifficulties[static_cast<size_t>(goRound && level > last ? 0 : std::clamp(level, 0, last))];
            ClickSound();
            break;
        }
        case ItemKind::Vsync:
            p.vsync = !p.vsync;
            ApplyVsync(game_);
            ClickSound();
            break;
        case ItemKind::FocusPause:
            p.pauseOnFocusLoss = !p.pauseOnFocusLoss;
            ClickSound();
            break;
        // The two presets share a row, so Left and Right move between them.
        case ItemKind::ArrowKeys: Choose(index + 1); break;
        case ItemKind::WasdKeys: Choose(index - 1); break;
    }
}

void PreferencesPage::StartCapture(Capture what, RaceAction action) {
    // captured_ records which action the next input goes to. Until EndCapture, the matching cell
    // shows "?" lit.
    capture_ = what;
    captured_ = action;
    warning_ = false;
    message_ = (what == Capture::Key ? "Press a key for " : "Press a pad button for ") +
               std::string(ActionLabel(action)) + " - Escape cancels";
    // The key or button that started the capture is not the one captured.
    game_.ClearKeyReleased();
    game_.comfort.pad.ClearReleased();
    KeySound();
}

void PreferencesPage::EndCapture(std::string message) {
    // Escape ends the capture with an empty message, which clears the line under the items.
    capture_ = Capture::None;
    message_ = std::move(message);
    warning_ = false;
}

void PreferencesPage::Bind(ActionBindings& bindings, int input, std::string_view inputName) {
    // When actionOf names an action for this input, the bind is refused: the message turns to the
    // warning font and capture_ stays set, so the next input is tried. A successful bind ends the
    // capture with a message naming the action and the input.
    if (const auto other = bindings.actionOf(input, captured_)) {
        // Refused: the capture goes on for another input.
        message_ = std::string(inputName) + " is taken by " + std::string(ActionLabel(*other)) + " - press another";
        warning_ = true;
        return;
    }
    bindings.bind(captured_, input);
    EndCapture(std::string(ActionLabel(captured_)) + ": " + std::string(inputName));
    ClickSound();
}

void PreferencesPage::CaptureKey() {
    // Key codes are scanned from 1 up, and only the first released key that has a name is taken.
    // Released keys without a name that come before it in the scan are consumed and ignored. If
    // two named keys are released together, the higher code is not taken in this call.
    for (int key = 1; key < vk::Count; ++key) {
        if (!game_.TakeKeyRelease(key) || KeyName(key).empty()) continue;
        // Escape is checked only after the name test, so it cancels the capture and can never be
        // bound.
        if (key == vk::Escape) return EndCapture("");
        return Bind(Prefs().keys, key, KeyName(key));
    }
}

void PreferencesPage::CapturePad() {
    // During a pad capture, the keyboard's Escape cancels. Pad inputs are read from the pad's
    // released flags directly, and the flag taken is cleared so the same release is not read
    // twice.
    if (game_.TakeKeyRelease(vk::Escape)) return EndCapture("");
    auto& released = game_.comfort.pad.Released;
    for (int input = 1; input < pad::Count; ++input) {
        if (!released[static_cast<size_t>(input)]) continue;
        released[static_cast<size_t>(input)] = false;
        return Bind(Prefs().pad, input, PadInputLabel(input));
    }
}

void PreferencesPage::GoBack() {
    // The page cannot be left mid-capture, and a failed save keeps the page open with the changes
    // still in effect.
    if (Leaving() || Capturing()) return;
    if (!SavePreferences(game_)) return;
    // The options page's SetUp then picks up the snapshot that OpenPreferences left in the
    // scenery, so Cancel there still works.
    ChangePage(gsOptions);
}

void PreferencesPage::AnswerKeys() {
    // While a capture runs, every key goes to it and the navigation below is skipped.
    if (capture_ == Capture::Key) return CaptureKey();
    if (capture_ == Capture::Pad) return CapturePad();
    const int last = static_cast<int>(items_.size()) - 1;
    if (game_.TakeKeyRelease(vk::Escape)) {
        KeySound();
        return GoBack();
    }
    // Up from the first item wraps to the last, and Down from the last wraps to the first. Each
    // release is taken here, so it acts once.
    if (game_.TakeKeyRelease(vk::Up)) Choose(chosen_ == 0 ? last : chosen_ - 1);
    if (game_.TakeKeyRelease(vk::Down)) Choose(chosen_ == last ? 0 : chosen_ + 1);
    if (game_.TakeKeyRelease(vk::Left)) Change(chosen_, -1);
    if (game_.TakeKeyRelease(vk::Right)) Change(chosen_, +1);
    if (game_.TakeKeyRelease(vk::Return)) Work(chosen_, -1);
}

void PreferencesPage::Process() {
    AnswerKeys();
    // AnswerKeys may have begun leaving through GoBack; the frame is then not drawn.
    if (Leaving()) return;
    if (GuiButton* back = Button[0]) Slide(back->Y, kBackY, kBackSlide);

    BeginPanelFrame();
    DrawPanel();
    for (size_t i = 0; i < items_.size(); ++i) DrawItem(items_[i], static_cast<int>(i) == chosen_);
    // The message line is centred at x 400, in the warning font while a refused input is being
    // reported.
    DrawCentredText(warning_ ? kWarningFont : kMessageFont, 400, kMessageY, message_);
    DrawGui();
    DrawLights();
    DrawRunningText();
    DrawTitle("PREFERENCES");
    DrawPointer();
    game_.canvas().endScene();
}

void PreferencesPage::DrawPanel() {
    Canvas& canvas = game_.canvas();
    const Box& b = kPanel;
    canvas.fillRect(b.x, b.y, b.width, b.height, kGold);
    canvas.fillRect(b.x + kBorder, b.y + kBorder, b.width - 2 * kBorder, b.height - 2 * kBorder, kPanelColour);
    canvas.drawText(kHeadFont, kActionLabelX, kHeadY, "RACE ACTION");
    DrawCentredText(kHeadFont, kKeyX + kCellWidth / 2, kHeadY, "KEY");
    // The pad column's heading says when no pad is connected.
    DrawCentredText(kHeadFont, kPadX + kCellWidth / 2, kHeadY, game_.comfort.pad.Connected > 0 ? "PAD" : "PAD (none attached)");
    canvas.drawText(kHeadFont, kSettingLabelX, kHeadY, "SOUND AND PLAY");
    for (const RaceActionInfo& info : RaceActions())
        canvas.drawText(kLabelFont, kActionLabelX, kFirstRowY + static_cast<int>(info.action) * kRowStep + 6, info.label);
    for (size_t i = 0; i < kSettings.size(); ++i)
        canvas.drawText(kLabelFont, kSettingLabelX, kFirstRowY + static_cast<int>(i) * kRowStep + 6, kSettings[i].label);
    canvas.drawText(kHeadFont, kSettingLabelX, kPresetY - 24, "KEY PRESETS");
}

void PreferencesPage::DrawItem(const Item& item, bool chosen) {
    const Preferences& p = game_.comfort.preferences;
    // A cell counts as capturing only when both the action and the column match the running
    // capture, so only one cell shows "?".
    const bool capturing = Capturing() && item.action == captured_ &&
                           item.kind == (capture_ == Capture::Key ? ItemKind::Key : ItemKind::Pad);
    switch (item.kind) {
        case ItemKind::Key: DrawCell(item, capturing ? "?" : InputsText(p.keys.of(item.action), KeyName), capturing); break;
        case ItemKind::Pad:
            DrawCell(item, capturing ? "?" : InputsText(p.pad.of(item.action), PadInputLabel), capturing);
            break;
        case ItemKind::Music: DrawSlider(item, p.musicVolume); break;
        case ItemKind::Effects: DrawSlider(item, p.effectsVolume); break;
        case ItemKind::Difficulty: DrawCell(item, "<  " + UpperCase(DifficultyName(p.difficulty)) + "  >", false); break;
        case ItemKind::Vsync: DrawSwitch(item, p.vsync); break;
        case ItemKind::FocusPause: DrawSwitch(item, p.pauseOnFocusLoss); break;
        // A preset is shown lit while the current keys equal it exactly.
        case ItemKind::ArrowKeys: DrawCell(item, "ARROWS", p.keys == ArrowKeys()); break;
        case ItemKind::WasdKeys: DrawCell(item, "W A S D", p.keys == WasdKeys()); break;
    }
    // The chosen item gets a gold outline 2 pixels thick and 3 pixels outside the item. Around a
    // 112 by 30 cell at (232, 150), the outline spans 122 by 40 from (227, 145).
    if (!chosen) return;
    Canvas& canvas = game_.canvas();
    constexpr int kLine = 2, kGap = 3;
    const int x = item.x - kGap - kLine, y = item.y - kGap - kLine;
    const int w = item.width + 2 * (kGap + kLine), h = item.height + 2 * (kGap + kLine);
    canvas.fillRect(x, y, w, kLine, kGold);
    canvas.fillRect(x, y + h - kLine, w, kLine, kGold);
    canvas.fillRect(x, y, kLine, h, kGold);
    canvas.fillRect(x + w - kLine, y, kLine, h, kGold);
}

void PreferencesPage::DrawCell(const Item& item, std::string_view text, bool lit) {
    game_.canvas().fillRect(item.x, item.y, item.width, item.height, lit ? kGold : kCellColour);
    DrawCentredText(lit ? kLitCellFont : kCellFont, item.x + item.width / 2, item.y + 7, text);
}

void PreferencesPage::DrawSlider(const Item& item, int percent) {
    Canvas& canvas = game_.canvas();
    constexpr int kValueWidth = 44, kTrackHeight = 8, kKnobWidth = 8;
    // The track leaves kValueWidth on the right for the percentage. A 142-wide item gets a 98-wide
    // track, and filled is 98 * percent / kMaxVolume.
    const int trackWidth = item.width - kValueWidth;
    const int trackY = item.y + (item.height - kTrackHeight) / 2;
    const int filled = trackWidth * percent / Preferences::kMaxVolume;
    canvas.fillRect(item.x, trackY, trackWidth, kTrackHeight, kTrackColour);
    canvas.fillRect(item.x, trackY, filled, kTrackHeight, kTeal);
    // The knob is centred on the filled end, so at zero it sticks out half its width to the left
    // of the track.
    canvas.fillRect(item.x + filled - kKnobWidth / 2, item.y + 4, kKnobWidth, item.height - 8, kKnobColour);
    canvas.drawText(kCellFont, item.x + trackWidth + 8, item.y + 7, std::to_string(percent) + "%");
}

void PreferencesPage::DrawSwitch(const Item& item, bool on) {
    const Picture* picture = game_.OmegaImageList1.find(on ? "b_on" : "b_off");
    // Without the switch pictures, a switch falls back to a lit ON cell or a plain OFF cell.
    if (!picture) return DrawCell(item, on ? "ON" : "OFF", on);
    // The options page's switch (its lit tile, as there), a little smaller to fit the row.
    constexpr int kSwitchTile = 1;
    const float height = static_cast<float>(item.height);
    // The tile keeps its aspect ratio, scaled so its height matches the row's 30 pixels.
    const float width = height * static_cast<float>(picture->tileWidth) / static_cast<float>(picture->tileHeight);
    game_.canvas().drawTile(*picture, kSwitchTile, static_cast<float>(item.x), static_cast<float>(item.y), width, height, {});
}

}  // namespace zb
