// The one place that knows every screen class: a table from each state of the dispatch to the
// constructor of its screen. A new screen is one line here and its class. The game's score
// sending (online/) is made here too, so that the shell itself includes none of the folders above it.
#include "shell/Screens.h"

#include <array>
#include <memory>

#include "menus/CarChoicePage.h"
#include "menus/ExitGamePage.h"
#include "menus/HelpPage.h"
#include "menus/IntroPage.h"
#include "menus/MainMenuPage.h"
#include "menus/MenuScenery.h"
#include "menus/NameEntryPage.h"
#include "menus/OptionsPage.h"
#include "menus/PreferencesPage.h"
#include "menus/TrackChoicePage.h"
#include "online/SendScore.h"
#include "race/ExitRaceScreen.h"
#include "race/PauseScreen.h"
#include "race/RaceScreen.h"
#include "race/ResultsScreen.h"
#include "shell/Game.h"

namespace zb {

namespace {

// What the screens are made with: the game, and what the menu pages share across pages.
struct ScreenParts {
    Game& game;
    MenuScenery& scenery;
};

template <class Page>
std::unique_ptr<Screen> MenuPageOf(ScreenParts& parts, Screen*) {
    return std::make_unique<Page>(parts.game, parts.scenery);
}

// A race needs the sprite engine to itself: the menu background goes before it is built.
std::unique_ptr<Screen> Race(ScreenParts& parts, Screen*) {
    parts.scenery.Close();
    return std::make_unique<RaceScreen>(parts.game);
}

// The pages over the race get the race screen they freeze.
template <class Page>
std::unique_ptr<Screen> OverRace(ScreenParts& parts, Screen* beneath) {
    auto* race = dynamic_cast<RaceScreen*>(beneath);
    if (!race) return nullptr;
    return std::make_unique<Page>(parts.game, *race);
}

struct ScreenEntry {
    TGameState state;
    ScreenLayer layer;
    std::unique_ptr<Screen> (*make)(ScreenParts&, Screen* beneath);
};

constexpr ScreenEntry kScreens[] = {
    {gsIntro, ScreenLayer::Replaces, MenuPageOf<IntroPage>},
    {gsEnterName, ScreenLayer::Replaces, MenuPageOf<NameEntryPage>},
    {gsMainMenu, ScreenLayer::Replaces, MenuPageOf<MainMenuPage>},
    {gsExitGame, ScreenLayer::Replaces, MenuPageOf<ExitGamePage>},
    {gsChooseTrack, ScreenLayer::Replaces, MenuPageOf<TrackChoicePage>},
    {gsChooseCar, ScreenLayer::Replaces, MenuPageOf<CarChoicePage>},
    {gsOptions, ScreenLayer::Replaces, MenuPageOf<OptionsPage>},
    {gsHelp, ScreenLayer::Replaces, MenuPageOf<HelpPage>},
    {gsPreferences, ScreenLayer::Replaces, MenuPageOf<PreferencesPage>},
    {gsRace, ScreenLayer::Replaces, Race},
    {gsRaceOver, ScreenLayer::OpensOver, OverRace<ResultsScreen>},
    {gsPause, ScreenLayer::OpensOver, OverRace<PauseScreen>},
    {gsExitRace, ScreenLayer::OpensOver, OverRace<ExitRaceScreen>},
};

const ScreenEntry* Find(TGameState state) {
    for (const ScreenEntry& entry : kScreens)
        if (entry.state == state) return &entry;
    return nullptr;
}

class GameScreens : public ScreenFactory {
public:
    explicit GameScreens(Game& game) : scenery_(game), parts_{game, scenery_} {}

    std::unique_ptr<Screen> Make(TGameState state, Screen* beneath) override {
        const ScreenEntry* entry = Find(state);
        return entry ? entry->make(parts_, beneath) : nullptr;
    }
    ScreenLayer LayerOf(TGameState state) const override {
        const ScreenEntry* entry = Find(state);
        return entry ? entry->layer : ScreenLayer::None;
    }

private:
    MenuScenery scenery_;
    ScreenParts parts_;
};

}  // namespace

void RegisterScreens(Game& game) {
    game.screens.SetFactory(std::make_unique<GameScreens>(game));
    game.scoreSending = std::make_unique<ScoreSender>();
}

}  // namespace zb
