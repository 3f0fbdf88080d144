// The ground of a race: grass tiling, road pieces, paints, and how they follow the world.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"
#include "actors/TBackground.h"
#include "actors/TCheckLine.h"
#include "actors/TFinishLine.h"
#include "actors/TGroundPoint.h"
#include "actors/TRoadPaint.h"
#include "actors/TRoadPart.h"
#include "actors/TRoadRock.h"

namespace zb::test {
namespace {

class Ground : public WorldFixture {};

TEST_F(Ground, BackgroundWrapsOncePerDrawAndTilesFromItsCorner) {
    struct Case {
        float x;
        float wrappedX;
    };
    // The grass is 256 wide: 0 and -256 are already in place; anything else is pulled back.
    const Case cases[] = {{0.0f, 0.0f}, {-256.0f, -256.0f}, {0.5f, 0.5f - 256.0f}, {-256.5f, -0.5f}, {3.0f, -253.0f}};
    // Positions settle between −256 and 0 with a single shift of 256 per draw: 0.5 becomes −255.5
    // and −256.5 becomes −0.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Each case builds its own grass and kills it at the end, so no grass is left over between
        // cases.
        auto* grass = engine.Create<TBackground>(game, world);
        grass->X = c.x;
        grass->Y = c.x;
        canvas.tiles.clear();
        grass->Draw(canvas);
        EXPECT_FLOAT_EQ(grass->X, c.wrappedX);
        EXPECT_FLOAT_EQ(grass->Y, c.wrappedX);
        ASSERT_FALSE(canvas.tiles.empty());
        // Tiles start at the rounded wrapped position, and the fifth column starts 4 × 256 past
        // it.
        EXPECT_FLOAT_EQ(canvas.tiles.front().x, std::nearbyint(c.wrappedX));
        EXPECT_FLOAT_EQ(canvas.tiles.back().x, std::nearbyint(c.wrappedX) + 4 * 256);
        grass->Dead();
    }
}

TEST_F(Ground, BackgroundCoversTheScreenWhateverThePictureSize) {
    struct Case {
        int width, height;
        int columns, rows;  // tiles drawn
    };
    // The counts follow floor(800 / width) + 2 columns and floor(600 / height) + 2 rows. 256 × 256
    // gives 3 + 2 = 5 by 2 + 2 = 4, and 800 × 600 gives 3 by 3.
    const Case cases[] = {{256, 256, 5, 4}, {1000, 700, 2, 2}, {800, 600, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        game.GameImageList.clear();
        AddPicture(game.GameImageList, "grass", c.width, c.height);
        auto* grass = engine.Create<TBackground>(game, world);
        EXPECT_EQ(grass->Width, c.width);
        canvas.tiles.clear();
        grass->Draw(canvas);
        EXPECT_EQ(static_cast<int>(canvas.tiles.size()), c.columns * c.rows);
        // The last tile reaches past the screen's bottom-right corner.
        EXPECT_GE(canvas.tiles.back().x + c.width, 800.0f);
        EXPECT_GE(canvas.tiles.back().y + c.height, 600.0f);
        grass->Dead();
    }
}

TEST_F(Ground, RoadPiecesTakeTheirPictureByKind) {
    struct Case {
        int kind;
        const char* picture;  // null: no picture
        int pattern;
    };
    // Kinds 11 to 14 share one sheet with the tile order reversed (tile 14 − kind). Kinds without
    // a picture fall back to a 10 × 10 box.
    const Case cases[] = {{1, "roadstr", 0},     {2, "roadstrvert", 0}, {11, "roadroters", 3}, {12, "roadroters", 2},
                          {13, "roadroters", 1}, {14, "roadroters", 0}, {3, nullptr, 0},       {10, nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Road pieces sit at Z 20, the same depth LayRoadEverywhere gives its road sprite in the
        // car fixture.
        auto* road = engine.Create<TRoadPart>(game, world, 12.0f, 34.0f, c.kind);
        EXPECT_EQ(road->X, 12.0f);
        EXPECT_EQ(road->Y, 34.0f);
        EXPECT_EQ(road->Z(), 20);
        if (c.picture == nullptr) {
            EXPECT_EQ(road->Image(), nullptr);
            EXPECT_EQ(road->Width, 10);
            EXPECT_EQ(road->Height, 10);
        } else {
            ASSERT_NE(road->Image(), nullptr);
            EXPECT_EQ(road->Image()->name, c.picture);
            EXPECT_EQ(road->PatternIndex, c.pattern);
            EXPECT_EQ(road->Width, 256);
        }
    }
}

TEST_F(Ground, PaintsAreCentredAndKeepTheTileTheyDrew) {
    struct Case {
        int kind;
        const char* picture;
        int tiles;
    };
    const Case cases[] = {{0, "inplace", 1}, {1, "startline", 1}, {2, "threeflowers", 4}, {3, "monoflower", 9},
                          {4, "rom", 5},     {5, "romhor", 5},    {6, "romver", 5}};
    AddPlayer();
    // Gives the paints a player scroll to follow while each is moved three times below.
    world.Player->ScrollX = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Counts how often each tile of the sheet turns up across the sixty creations.
        std::vector<int> seen(static_cast<size_t>(c.tiles), 0);
        for (int n = 0; n < 60; ++n) {
            // Each paint is centred on the given point, drawn at Z 29 and turned by the given
            // angle; the tile it gets varies between creations.
            auto* paint = engine.Create<TRoadPaint>(game, world, 100.0f, 200.0f, 30.0, c.kind);
            ASSERT_NE(paint->Image(), nullptr);
            EXPECT_EQ(paint->Image()->name, c.picture);
            EXPECT_FLOAT_EQ(paint->X + paint->Width / 2.0f, 100.0f);
            EXPECT_FLOAT_EQ(paint->Y + paint->Height / 2.0f, 200.0f);
            EXPECT_EQ(paint->Z(), 29);
            EXPECT_FLOAT_EQ(paint->Angle, 30.0f);
            const int tile = paint->PatternIndex;
            ASSERT_GE(tile, 0);
            ASSERT_LT(tile, c.tiles);
            ++seen[static_cast<size_t>(tile)];
            for (int frame = 0; frame < 3; ++frame) paint->Move();
            EXPECT_EQ(paint->PatternIndex, tile);
            paint->Dead();
        }
        // Sixty draws find every tile of the sheet.
        for (int count : seen) EXPECT_GT(count, 0);
    }
}

TEST_F(Ground, ProbesCountEveryPaintAsRoadButNotScenery) {
    engine.Create<TRoadPaint>(game, world, 100.0f, 100.0f, 0.0, 3);   // a flower, far from any road
    engine.Create<TRoadPaint>(game, world, 500.0f, 100.0f, 0.0, 1);   // the start line
    engine.Create<TRoadPart>(game, world, 0.0f, 300.0f, 5);           // a road kind without a picture: 10x10
    engine.Create<TRoadRock>(game, world, 300.0f, 100.0f, 1);         // a tree
    struct Case {
        double x, y;
        bool onRoad;
    };
    // Points inside any paint or road piece read as road. The tree at (300, 100) does not, and
    // (700, 500) is bare grass.
    const Case cases[] = {{100, 100, true}, {560, 105, true}, {5, 305, true}, {300, 100, false}, {700, 500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // A fresh probe per point is placed, updated once by Move, then killed before the next
        // case.
        auto* probe = engine.Create<TGroundPoint>(game, 0.0, 0.0, 90.0, 0);
        probe->X = static_cast<float>(c.x);
        probe->Y = static_cast<float>(c.y);
        probe->Move();
        EXPECT_EQ(probe->OnRoad, c.onRoad);
        probe->Dead();
    }
}

TEST_F(Ground, EveryWorldObjectFollowsThePlayersScrollAndPush) {
    TPlayer& player = AddPlayer();
    // One of each world object kind, all placed away from the player, so each must follow the same
    // scroll.
    std::vector<Sprite*> followers{
        engine.Create<TBackground>(game, world),
        engine.Create<TRoadPart>(game, world, -100.0f, -50.0f, 1),
        engine.Create<TRoadPaint>(game, world, -100.0f, -50.0f, 0.0, 1),
        engine.Create<TRoadRock>(game, world, -300.0f, -300.0f, 10),
        engine.Create<TCheckLine>(game, world, -300.0, -300.0, 0.0, 7),
        engine.Create<TFinishLine>(game, world, -300.0, -300.0, 0.0),
    };
    std::vector<std::pair<float, float>> before;
    for (Sprite* s : followers) before.emplace_back(s->X, s->Y);
    // Every follower shifts by scroll plus push in one Move: X by −3 + 0.5 = −2.5 and Y by 2 − 1 =
    // 1.
    player.ScrollX = -3.0;
    player.ScrollY = 2.0;
    player.PushX = 0.5;
    player.PushY = -1.0;
    for (size_t i = 0; i < followers.size(); ++i) {
        SCOPED_TRACE(i);
        followers[i]->Move();
        EXPECT_FLOAT_EQ(followers[i]->X, before[i].first - 2.5f);
        EXPECT_FLOAT_EQ(followers[i]->Y, before[i].second + 1.0f);
    }
}

}  // namespace
}  // namespace zb::test
