#pragma once
// A headless game with the race pictures the world objects ask for, at their real tile sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/NullPlatform.h"
#include "platform/PictureLoader.h"
#include "actors/TEnemyCar.h"
#include "actors/TPlayer.h"
#include "shell/Game.h"
#include "track/Catalogue.h"
#include "support/NoPictures.h"

namespace zb::test {

// Records where tiles are drawn; text widths come from a function the test sets.
class RecordingCanvas : public NullCanvas {
public:
    struct Tile {
        std::string picture;
        int tile;
        float x, y;
    };
    void drawTile(const Picture& picture, int tile, float x, float y, float, float, const DrawParams&) override {
        tiles.push_back({picture.name, tile, x, y});
    }
    int textWidth(const FontSpec& font, std::string_view text) override {
        return widthOf ? widthOf(text) : NullCanvas::textWidth(font, text);
    }
    std::vector<Tile> tiles;
    std::function<int(std::string_view)> widthOf;
};

inline void AddPicture(ImageList& list, const std::string& name, int tileW, int tileH, int tiles = 1) {
    list.add(Picture{.name = name, .width = tileW * tiles, .height = tileH, .tileWidth = tileW, .tileHeight = tileH, .texture = {}});
}

class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        struct Size {
            const char* name;
            int w, h, tiles;
        };
        const Size race[] = {
            {"car1", 26, 46, 3},       {"car2", 26, 46, 3},      {"car3", 26, 46, 3},
            {"car4", 26, 46, 3},       {"car5", 26, 46, 3},      {"roadstr", 256, 256, 1},
            {"roadstrvert", 256, 256, 1}, {"roadroters", 256, 256, 4}, {"grass", 256, 256, 1},
            {"checkline", 176, 176, 1}, {"fline", 200, 40, 1},    {"startline", 160, 24, 1},
            {"inplace", 160, 256, 1},  {"tree1", 72, 72, 1},     {"tree2", 64, 64, 1},
            {"tree3", 80, 80, 1},      {"tree4", 56, 56, 1},     {"house", 112, 96, 1},
            {"elka1", 64, 64, 1},      {"elka2", 56, 56, 1},     {"rock1", 44, 36, 5},
            {"ark", 96, 48, 3},        {"horwall", 128, 24, 1},  {"vertwall", 24, 128, 1},
            {"threeflowers", 48, 48, 4}, {"monoflower", 24, 24, 9}, {"rom", 40, 40, 5},
            {"romhor", 64, 24, 5},     {"romver", 24, 64, 5},    {"dim", 24, 24, 5},
            {"arrows", 70, 10, 3},     {"groundpoint", 4, 4, 1}, {"speeder", 259, 173, 2},
            {"radar", 259, 173, 1},    {"panel", 240, 110, 1},   {"speedarrow", 12, 80, 1},
            {"radararrow", 32, 32, 1}, {"begarrows", 160, 160, 1},
        };
        for (const Size& s : race) AddPicture(game.GameImageList, s.name, s.w, s.h, s.tiles);
        BuildCarCatalogue(game.catalogue);
        game.GameState = gsRace;
    }

    // The player's car where every race puts it, facing up the screen.
    TPlayer& AddPlayer(double angle = -90.0) {
        world.Player = engine.Create<TPlayer>(game, world, 396.0, 321.0, 0, "player", angle, false);
        world.Player->UpdateHitBox();
        return *world.Player;
    }

    // A computer car centred at (x, y), registered in the next slot of the race's list.
    TEnemyCar& AddComputerCar(double x, double y, double angle = -90.0) {
        const int number = world.EnemyCount;
        auto* car = engine.Create<TEnemyCar>(game, world, x, y, 0, "enemy", number, angle, false);
        world.EnemyCars[static_cast<size_t>(number)] = car;
        car->UpdateHitBox();
        return *car;
    }

    // Places a sprite so that its centre lies at (x, y).
    static void CentreAt(Sprite& sprite, double x, double y) {
        sprite.X = static_cast<float>(x - sprite.Width / 2.0);
        sprite.Y = static_cast<float>(y - sprite.Height / 2.0);
    }

    RecordingCanvas canvas;
    RecordingAudio audio;
    HeadlessWindow window;
    NoPictures loader;
    RaceWorld world;  // the race world the test builds (before the game: its sprites point at it)
    Game game{Platform{canvas, audio, window, loader, {}, {}}};
    SpriteEngine& engine = game.OmegaSprite1;
};

}  // namespace zb::test
