#include "menus/ChoicePage.h"

#include "menus/MenuFrame.h"
#include "platform/Keys.h"
#include "race/RaceClock.h"
#include "shell/Game.h"

namespace zb {

namespace {

constexpr int kSlideFrames = 26;
constexpr int kNextSlot = 1, kPreviousSlot = 2, kRaceSlot = 4;

struct InfoRow {
    int y;
    const char* label;
};

std::string BestTimeText(const TRaceTime& t) {
    return t.Minutes > 999 ? "--:--:--" : FormatRaceTime(t.Minutes, t.Seconds, t.Hundredths);
}

}  // namespace

void AddChoiceButtons(Game& game, const ChoiceButtons& buttons, const std::array<void (*)(Game&), 4>& handlers) {
    BeginLayout(game);
    for (int i = 0; i < 4; ++i)
        AddMenuButton(game, i + 1, buttons[i].picture, buttons[i].startX, buttons[i].y,
                      [&game, handler = handlers[i]] { handler(game); });
}

bool ChoiceKeys(Game& game, TGameState page, TGameState back, bool selectedUnlocked) {
    auto click = [&game](int slot) { PressMenuButton(game, slot); };
    if (game.TakeKeyRelease(vk::Escape)) {
        KeySound(game);
        ChangePage(game, page, back, false);
    } else if (game.TakeKeyRelease(vk::Return)) {
        if (selectedUnlocked) click(kRaceSlot);
    } else if (game.TakeKeyRelease(vk::Right)) {
        click(kNextSlot);
    } else if (game.TakeKeyRelease(vk::Left)) {
        click(kPreviousSlot);
    } else {
        return false;
    }
    return true;
}

void SlideChoiceButtons(Game& game, const ChoiceButtons& buttons) {
    if (game.FrameCount < 0 || game.FrameCount >= kSlideFrames) return;
    for (int i = 0; i < 4; ++i)
        if (GuiButton* b = game.menu.Button[i]) Slide(b->X, buttons[i].targetX, buttons[i].step);
    ++game.FrameCount;
}

void DrawTrackInfo(Game& game) {
    const TTrack& track = game.catalogue.Tracks[game.catalogue.TrackIndex];
    const bool open = track.Unlocked;
    DrawCentredText(game, game.OmegaFont3, 419, 68,
                    open ? track.Name : "Track " + std::to_string(game.catalogue.TrackIndex + 1));
    const std::array<std::pair<InfoRow, std::string>, 4> rows = {{
        {{385, "Best time: "}, open ? BestTimeText(track.BestTime) : "--:--:--"},
        {{425, "Length:"}, open ? track.LengthText : "-"},
        {{463, "Laps:"}, open ? std::to_string(track.Laps) : "-"},
        {{501, "Opponents:"}, open ? std::to_string(track.Opponents) : "-"},
    }};
    for (const auto& [row, value] : rows) {
        game.canvas().drawText(game.OmegaFont1, 335, row.y, row.label);
        DrawCentredText(game, game.OmegaFont1, 480, row.y, value);
    }
}

}  // namespace zb
