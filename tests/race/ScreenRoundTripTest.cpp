// Every screen entered and left many times, by every route back to the menus: nothing a screen
// or a race made may outlive it.
#include "actors/TDim.h"
#include "menus/MenuPage.h"
#include "menus/MenuBackground.h"
#include "race/RaceFixture.h"
#include "race/ResultsScreen.h"

namespace zb::test {
namespace {

class ScreenRoundTrips : public RaceFixture {
protected:
    // Skid puffs fade out on their own, so they are not counted.
    int LastingSprites() {
        int n = 0;
        for (int i = 0; i < game.OmegaSprite1.SpriteCount(); ++i)
            n += dynamic_cast<const TDim*>(game.OmegaSprite1.SpriteAt(i)) == nullptr;
        return n;
    }

    void ExpectNothingOfTheRaceLeft() {
        EXPECT_EQ(FindScreen<RaceScreen>(game), nullptr);
        EXPECT_EQ(FindScreen<RacePage>(game), nullptr);
        EXPECT_EQ(game.screens.Beneath(), nullptr);
        EXPECT_EQ(Screen::LiveCount(), 1) << "only the menu page shown";
        EXPECT_NE(ScreenOf<MenuPage>(game).Scenery().Background(), nullptr);
        EXPECT_FALSE(game.RaceTimerEnabled);
    }

    // Runs a menu button's click handler, as a click would.
    void PressMenuButton(int slot) {
        const auto handler = ScreenOf<MenuPage>(game).Button[slot - 1]->OnClick;
        handler();
    }

    // From the main menu through the track and car choice into a race.
    void RaceFromMainMenu() {
        PressMenuButton(1);  // "b_stgame"
        Step(30);
        ASSERT_EQ(game.GameState, gsChooseTrack);
        Press(vk::Return);
        Step(30);
        ASSERT_EQ(game.GameState, gsChooseCar);
        Press(vk::Return);
        Step();
        ASSERT_EQ(game.GameState, gsRace);
        ASSERT_NE(Race().Session(), nullptr);
    }

    void PauseAndResume() {
        Press(vk::KeyP);
        Step(3);
        ASSERT_EQ(game.GameState, gsPause);
        Press(vk::KeyP);
        Step(3);
        ASSERT_EQ(game.GameState, gsRace);
    }

    void MenuPagesAndBack() {
        for (int button : {2, 3, 5}) {  // options, help, the quit question
            PressMenuButton(button);
            Step(25);
            ASSERT_NE(game.GameState, gsMainMenu);
            Press(vk::Escape);
            Step(5);
            ASSERT_EQ(game.GameState, gsMainMenu);
        }
    }
};

TEST_F(ScreenRoundTrips, EveryRouteBackToTheMenusLeavesTheSpriteCountWhereItWas) {
    Step(560);
    ASSERT_EQ(game.GameState, gsEnterName);
    runner.TypeText("Tester");
    Press(vk::Return);
    Step(5);
    ASSERT_EQ(game.GameState, gsMainMenu);
    const int baseline = LastingSprites();

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        MenuPagesAndBack();
        EXPECT_EQ(LastingSprites(), baseline);

        // Race, pause, results, back to the track choice and on to the main menu.
        RaceFromMainMenu();
        Step(260);
        PauseAndResume();
        FinishPlayer(2, {0, 30, 2});
        for (int i = 0; i < 200 && game.GameState == gsRace; ++i) Step();
        ASSERT_EQ(game.GameState, gsRaceOver);
        auto& results = ScreenOf<ResultsScreen>(game);
        for (int i = 0; i < 2000 && !results.Button1->Visible; ++i) Step();
        ClickButton(results.Button1);  // "bro_next"
        ClickButton(results.Button2);  // "b_no1"
        ASSERT_EQ(game.GameState, gsChooseTrack);
        ExpectNothingOfTheRaceLeft();
        Press(vk::Escape);
        Step(5);
        ASSERT_EQ(game.GameState, gsMainMenu);
        EXPECT_EQ(LastingSprites(), baseline);

        // Race, the exit question answered with Enter, straight to the main menu.
        RaceFromMainMenu();
        Step(100);
        Press(vk::Escape);
        Step(3);
        ASSERT_EQ(game.GameState, gsExitRace);
        Press(vk::Return);
        Step(5);
        ASSERT_EQ(game.GameState, gsMainMenu);
        ExpectNothingOfTheRaceLeft();
        EXPECT_EQ(LastingSprites(), baseline);
    }
}

}  // namespace
}  // namespace zb::test
