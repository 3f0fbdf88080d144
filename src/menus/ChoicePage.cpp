/*
 * Drives both choice pages. AddChoiceButtons wires the four slots to Next, Previous, going back
 * and Choose. Process answers keys first, and only if none acted does it slide the buttons and
 * draw. Each step round the ring ends with the subclass's ShowSelected.
 */
#include "menus/ChoicePage.h"

#include "platform/Keys.h"
#include "shell/Game.h"

namespace zb {

namespace {

constexpr int kSlideFrames = 26;
constexpr int kNextSlot = 1, kPreviousSlot = 2, kBackSlot = 3;

}  // namespace

ChoicePage::ChoicePage(Game& game, MenuScenery& scenery, TGameState state, TGameState back,
                       const ChoiceButtons& buttons)
    : MenuPage(game, scenery, state), back_(back), buttons_(buttons) {}

void ChoicePage::AddChoiceButtons() {
    BeginLayout();
    const std::array<std::function<void()>, 4> handlers = {
        [this] { Next(); },
        [this] { Previous(); },
        [this] { ChangePage(back_); },
        [this] { Choose(); },
    };
    // Slots are numbered from 1, matching kNextSlot, kPreviousSlot, kBackSlot and kRaceSlot.
    for (int i = 0; i < 4; ++i)
        AddMenuButton(i + 1, buttons_[i].picture, buttons_[i].startX, buttons_[i].y, handlers[i]);
}

void ChoicePage::Next() {
    ClickSound();
    // For example, with LastIndex 4, Next from 4 wraps to 0, and Previous from 0 goes to 4.
    Index() = RingNext(Index(), LastIndex());
    ShowSelected();
}

void ChoicePage::Previous() {
    ClickSound();
    Index() = RingPrevious(Index(), LastIndex());
    ShowSelected();
}

bool ChoicePage::AnswerKeys() {
    if (game_.TakeKeyRelease(vk::Escape)) {
        KeySound();
        // Escape plays the key sound and goes back directly instead of pressing the back button.
        ChangePage(back_, false);
    } else if (game_.TakeKeyRelease(vk::Return)) {
        // Enter on a locked entry still counts as handled, so the frame ends without any action.
        if (SelectedUnlocked()) PressMenuButton(kRaceSlot);
    } else if (game_.TakeKeyRelease(vk::Right)) {
        PressMenuButton(kNextSlot);
    } else if (game_.TakeKeyRelease(vk::Left)) {
        PressMenuButton(kPreviousSlot);
    } else {
        return AnswerPageKeys();
    }
    return true;
}

void ChoicePage::SlideButtons() {
    // The buttons move only while FrameCount is in 0..25, and after that they stay where they are.
    if (FrameCount < 0 || FrameCount >= kSlideFrames) return;
    for (int i = 0; i < 4; ++i)
        if (GuiButton* b = Button[i]) Slide(b->X, buttons_[i].targetX, buttons_[i].step);
    ++FrameCount;
}

void ChoicePage::Process() {
    if (AnswerKeys()) return;
    SlideButtons();
    DrawMovingFrame([this] { DrawPage(); });
}

}  // namespace zb
