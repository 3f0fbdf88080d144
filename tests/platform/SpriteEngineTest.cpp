/*
 * Checks how the sprite engine orders, moves, draws and frees sprites. LoggingSprite appends its
 * name to a log owned by the fixture on every Move and Draw, so a test reads the engine's visiting
 * order straight from that log. Its optional onMove action lets a sprite kill, purge or create
 * sprites in the middle of a pass, which shows how the engine defers those changes. The group
 * tests open SpriteGroupScope blocks to tag new sprites, and the last test replaces the canvas
 * with one that records the arguments of drawTile.
 */
#include "platform/Sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/NullPlatform.h"

namespace zb {
namespace {

// A sprite that writes its name to a shared log when it moves or is drawn, and runs an
// optional action in its Move.
class LoggingSprite : public Sprite {
public:
    // Name and Z are set after the Sprite base is constructed, and SetZ places the sprite in the
    // engine's order.
    LoggingSprite(SpriteEngine& engine, std::vector<std::string>& log, std::string name, int z)
        : Sprite(engine), log_(log) {
        Name = std::move(name);
        SetZ(z);
    }
    // The name is logged before onMove runs, so the log records this visit even when the action
    // kills or creates sprites.
    void Move() override {
        log_.push_back(Name);
        if (onMove) onMove();
    }
    void Draw(Canvas&) override { log_.push_back("draw " + Name); }
    std::function<void()> onMove;

private:
    std::vector<std::string>& log_;
};

class SpriteEngineTest : public ::testing::Test {
protected:
    // Create passes log, name and z on to the LoggingSprite constructor.
    LoggingSprite* Add(const std::string& name, int z) { return engine.Create<LoggingSprite>(log, name, z); }
    // The log is cleared first, so the result holds only this single pass.
    std::vector<std::string> MoveOrder() {
        log.clear();
        engine.MoveAll();
        return log;
    }
    // Reads the stored order by index without moving anything.
    std::vector<std::string> ZOrder() {
        std::vector<std::string> names;
        for (int i = 0; i < engine.SpriteCount(); ++i) names.push_back(engine.SpriteAt(i)->Name);
        return names;
    }

    SpriteEngine engine;
    std::vector<std::string> log;
};

using Names = std::vector<std::string>;

TEST_F(SpriteEngineTest, MovesAndDrawsInAscendingZWithTiesInCreationOrder) {
    Add("car", 50);
    Add("grass", 0);
    Add("road a", 20);
    Add("cursor", 90000);
    Add("road b", 20);
    // "road a" and "road b" tie at Z 20 and keep their creation order.
    EXPECT_EQ(MoveOrder(), (Names{"grass", "road a", "road b", "car", "cursor"}));

    log.clear();
    NullCanvas canvas;
    engine.DrawAll(canvas);
    EXPECT_EQ(log, (Names{"draw grass", "draw road a", "draw road b", "draw car", "draw cursor"}));
    EXPECT_EQ(ZOrder(), (Names{"grass", "road a", "road b", "car", "cursor"}));
}

TEST_F(SpriteEngineTest, SetZReordersAndKeepsCreationOrderAmongEquals) {
    Add("a", 10);
    LoggingSprite* b = Add("b", 20);
    Add("c", 30);
    b->SetZ(5);
    EXPECT_EQ(MoveOrder(), (Names{"b", "a", "c"}));
    // b now ties with c at 30 and comes first because it was created earlier, not because its Z
    // was set later.
    b->SetZ(30);
    EXPECT_EQ(MoveOrder(), (Names{"a", "b", "c"})) << "b was created before c";
    EXPECT_EQ(b->Z(), 30);
}

TEST_F(SpriteEngineTest, APurgeDuringAPassWaitsUntilThePassEnds) {
    LoggingSprite* first = Add("first", 1);
    LoggingSprite* second = Add("second", 2);
    Add("third", 3);
    // The first sprite kills the second and purges at once, as a race tear-down would.
    first->onMove = [&] {
        second->Dead();
        engine.PurgeDead();
    };
    // second is killed before its turn, so it is skipped, and the purge requested mid-pass takes
    // effect only after the pass.
    EXPECT_EQ(MoveOrder(), (Names{"first", "third"})) << "a sprite killed in the pass is skipped, not freed";
    EXPECT_EQ(engine.SpriteCount(), 2) << "freed once the pass ended";
    EXPECT_EQ(ZOrder(), (Names{"first", "third"}));
}

TEST_F(SpriteEngineTest, SpritesCreatedDuringAPassMoveFromTheNextPassOn) {
    LoggingSprite* spawner = Add("spawner", 50);
    // The spawner clears its own action, so exactly one puff is made; with Z 49 the puff moves
    // before the spawner from the second pass on.
    spawner->onMove = [&] {
        Add("puff", 49);
        spawner->onMove = nullptr;
    };
    EXPECT_EQ(MoveOrder(), (Names{"spawner"}));
    EXPECT_EQ(MoveOrder(), (Names{"puff", "spawner"}));
}

TEST_F(SpriteEngineTest, KillAllMarksEverySpriteAndPurgeFreesThem) {
    Add("a", 1);
    Add("b", 2);
    // KillAll only marks sprites, and the count stays 2 until PurgeDead.
    engine.KillAll();
    EXPECT_EQ(engine.SpriteCount(), 2);
    EXPECT_TRUE(MoveOrder().empty()) << "dead sprites do not move";
    engine.PurgeDead();
    EXPECT_EQ(engine.SpriteCount(), 0);
    // An index past the end returns nullptr.
    EXPECT_EQ(engine.SpriteAt(0), nullptr);
}

TEST_F(SpriteEngineTest, KillGroupRemovesWhatWasMadeWhileTheGroupWasOpenAndNothingElse) {
    Add("outside", 1);
    const uint32_t race = engine.NewGroup();
    LoggingSprite* car = nullptr;
    {
        SpriteGroupScope scope(engine, race);
        car = Add("car", 50);
        car->onMove = [&] { Add("puff", 49); };  // made by a sprite while the group is open
        const uint32_t page = engine.NewGroup();
        {
            SpriteGroupScope inner(engine, page);
            Add("page", 2000);
        }
        // This pass makes the car create a puff while race is open, so the puff joins race. Page
        // belongs to the inner group and survives.
        EXPECT_EQ(MoveOrder(), (Names{"outside", "car", "page"}));
    }
    // The action is cleared while car still exists, because after KillGroup and PurgeDead its
    // pointer must not be used.
    car->onMove = nullptr;
    Add("after", 3);
    engine.KillGroup(race);
    engine.PurgeDead();
    // Only car and puff belonged to race; "after" was made once the scope had closed.
    EXPECT_EQ(MoveOrder(), (Names{"outside", "after", "page"}));
}

TEST(SpriteDraw, PassesPictureTileSizeScaleAndColourToTheCanvas) {
    struct CapturingCanvas : NullCanvas {
        void drawTile(const Picture&, int t, float x_, float y_, float w_, float h_, const DrawParams& p) override {
            tile = t, x = x_, y = y_, w = w_, h = h_, params = p;
        }
        int tile = -1;
        float x = 0, y = 0, w = 0, h = 0;
        DrawParams params;
    } canvas;
    // A 78x46 sheet of 26x46 tiles; SetImage takes Width and Height from the tile size, not the
    // sheet.
    const Picture car{.name = "car1", .index = 0, .width = 78, .height = 46, .tileWidth = 26, .tileHeight = 46, .texture = nullptr};
    SpriteEngine engine;
    Sprite* s = engine.Create<Sprite>();
    s->SetImage(&car);
    EXPECT_EQ(s->Width, 26);
    EXPECT_EQ(s->Height, 46);
    s->X = 10;
    s->Y = 20;
    s->PatternIndex = 9;
    s->ScaleX = 0;  // drawn as 1
    s->ScaleY = 2;
    s->Angle = 90;
    s->Alpha = 128;
    s->MirrorX = true;
    engine.DrawAll(canvas);
    EXPECT_EQ(canvas.tile, 2);
    EXPECT_EQ(canvas.w, 26);
    // Width stays 26 because a ScaleX of 0 counts as 1, while height is 46 times 2, which is 92.
    EXPECT_EQ(canvas.h, 92);
    EXPECT_EQ(canvas.params.angle, 90);
    EXPECT_EQ(canvas.params.colour.a, 128);
    EXPECT_TRUE(canvas.params.mirrorX);

    // Setting -1 marks that drawTile has not been called, so a later draw would overwrite it.
    canvas.tile = -1;
    s->Visible = false;
    engine.DrawAll(canvas);
    EXPECT_EQ(canvas.tile, -1) << "invisible sprites are not drawn";
}

}  // namespace
}  // namespace zb
