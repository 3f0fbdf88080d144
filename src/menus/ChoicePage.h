#pragma once
// What the track and car choice pages share: a ring of catalogue entries, four buttons that
// slide in, and the keys Escape, Enter, Right and Left.
#include <array>
#include <string_view>

#include "menus/MenuPage.h"

namespace zb {

struct SlidingButton {
    std::string_view picture;
    float startX, y, targetX, step;
};
using ChoiceButtons = std::array<SlidingButton, 4>;  // next, previous, back, race

class ChoicePage : public MenuPage {
public:
    ChoicePage(Game& game, MenuScenery& scenery, TGameState state, TGameState back, const ChoiceButtons& buttons);

    void Process() override;

    static constexpr int kRaceSlot = 4;

protected:
    // The four buttons of the layout.
    void AddChoiceButtons();

    // The selected entry of the ring (0..LastIndex) and showing it.
    virtual int& Index() = 0;
    virtual int LastIndex() const = 0;
    virtual void ShowSelected() = 0;
    // The race button (or Enter): on to the next step with the selected entry.
    virtual void Choose() = 0;
    virtual bool SelectedUnlocked() const = 0;
    // The page's texts and steps between the sprites and the pointer.
    virtual void DrawPage() = 0;
    // Keys of the page's own, tried after the four shared ones. True when one acted.
    virtual bool AnswerPageKeys() { return false; }

private:
    // Handles the first released key of Escape, Enter, Right, Left. True when one acted: the
    // frame ends there.
    bool AnswerKeys();
    void Next();
    void Previous();
    // Slides the buttons during the page's first 26 frames.
    void SlideButtons();

    TGameState back_;
    const ChoiceButtons& buttons_;
};

// Stepping round a ring of entries 0..last.
inline int RingNext(int index, int last) { return index >= last ? 0 : index + 1; }
inline int RingPrevious(int index, int last) { return index <= 0 ? last : index - 1; }

}  // namespace zb
