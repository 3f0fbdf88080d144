#pragma once
// A headless game taken straight to a race on a built track, with a canvas that remembers
// what each frame drew and helpers to finish the race in a chosen place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/TEnemyCar.h"
#include "actors/TPlayer.h"
#include "platform/Gui.h"
#include "platform/Keys.h"
#include "platform/NullPlatform.h"
#include "race/Autopilot.h"
#include "race/InputRecording.h"
#include "race/RaceScreen.h"
#include "shell/FormEvents.h"
#include "shell/Game.h"
#include "shell/GameRunner.h"
#include "shell/Screens.h"
#include "support/MenuPictures.h"
#include "support/RaceOnScreen.h"
#include "support/RacePictures.h"
#include "support/ScreenAccess.h"
#include "support/StubPictureLoader.h"
#include "support/TempDir.h"

namespace zb::test {

// Remembers the pictures and texts of the last frame begun.
class FrameCanvas : public NullCanvas {
public:
    struct Drawn {
        std::string picture;
        float x, y;
        int alpha;
    };
    struct Text {
        int x, y;
        std::string text;
    };
    void beginScene() override {
        NullCanvas::beginScene();
        pictures.clear();
        frameTexts.clear();
    }
    void drawTile(const Picture& picture, int tile, float x, float y, float w, float h, const DrawParams& p) override {
        NullCanvas::drawTile(picture, tile, x, y, w, h, p);
        pictures.push_back({picture.name, x, y, p.colour.a});
    }
    void drawText(const FontSpec& font, int x, int y, std::string_view text) override {
        NullCanvas::drawText(font, x, y, text);
        frameTexts.push_back({x, y, std::string(text)});
    }
    const Drawn* Find(std::string_view name) const {
        for (const Drawn& d : pictures)
            if (d.picture == name) return &d;
        return nullptr;
    }
    bool Shows(std::string_view text) const {
        for (const Text& t : frameTexts)
            if (t.text == text) return true;
        return false;
    }
    std::vector<Drawn> pictures;
    std::vector<Text> frameTexts;
};

class RaceFixture : public ::testing::Test {
protected:
    RaceFixture()
        : game(Platform{canvas, audio, window, loader, ZB_BIN_DIR, work.path()}), runner(game, &window) {
        loader.pictures = AllPictures();
        RegisterScreens(game);
        FormCreate(game);
        game.random.Seed(7);
        FormShow(game);
    }

    // From the intro (whose tear-down makes the menu background) into a race.
    void StartRaceOn(int track, int car = 0) {
        game.catalogue.TrackIndex = track;
        game.catalogue.CarIndex = car;
        game.screens.GoTo(gsRace);
        ASSERT_EQ(game.GameState, gsRace);
        ASSERT_NE(test::RaceOnScreen(game).Player, nullptr);
    }

    TPlayer& Player() { return *test::RaceOnScreen(game).Player; }
    RaceScreen& Race() { return ScreenOf<RaceScreen>(game); }
    static int Hundredths(const TRaceTime& t) { return (t.Minutes * 60 + t.Seconds) * 100 + t.Hundredths; }
    TRaceTime PlayerClock() { return {Player().RaceHundredths, Player().RaceSeconds, Player().RaceMinutes}; }

    void Step(int frames = 1) { runner.Step(frames); }
    void Press(int key) { runner.PressKey(key); }

    // Steps with the autopilot on the player's keys until the player finishes (or gives up).
    bool DriveToFinish(int maxFrames) {
        Autopilot pilot;
        for (int i = 0; i < maxFrames && game.GameState == gsRace; ++i) {
            if (test::RaceOnScreen(game).PlayerFinished) return true;
            ApplyHeldKeys(game, pilot.Keys(game));
            Step();
        }
        return test::RaceOnScreen(game).PlayerFinished;
    }

    // Makes the running race end with the player in `place` at `time`, as the finish line does;
    // the results open 150 frames later.
    void FinishPlayer(int place, TRaceTime time) {
        RaceWorld& w = test::RaceOnScreen(game);
        w.Results[place] = TRaceResult{kPlayerCarId, time.Hundredths, time.Seconds, time.Minutes};
        Player().FinishPlace = place;
        Player().ControlsEnabled = false;
        w.NextPlace = place + 1;
        w.PlayerFinished = true;
        w.FinishDelay = 0;
    }

    // A race finished in `place`, stepped until the results page has opened.
    void OpenResults(int track, int place, TRaceTime time) {
        StartRaceOn(track);
        Step(260);
        FinishPlayer(place, time);
        for (int i = 0; i < 200 && game.GameState == gsRace; ++i) Step();
        ASSERT_EQ(game.GameState, gsRaceOver);
    }

    void ClickButton(const GuiButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Visible);
        runner.Click(static_cast<int>(button->X) + button->Width / 2, static_cast<int>(button->Y) + button->Height / 2);
        Step();
    }

    int EffectCount(std::string_view name) const {
        int n = 0;
        for (const std::string& call : audio.calls)
            if (call == "effect:" + std::string(name)) ++n;
        return n;
    }

    TempDir work;
    FrameCanvas canvas;
    RecordingAudio audio;
    HeadlessWindow window;
    StubPictureLoader loader;
    Game game;
    GameRunner runner;
};

}  // namespace zb::test
