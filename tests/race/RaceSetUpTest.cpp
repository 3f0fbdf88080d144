/*
 * Tests track loading and race set-up on a WorldFixture whose data root is a temporary directory.
 * Track files are written from encoded TTrackItem records or raw bytes, loaded with LoadTrack into
 * the world and the sprite engine, and checked through world counts and sprite tags. SetUpRace and
 * SetUpDemoRace are checked on the built files under ZB_BIN_DIR, and on missing or unusable files,
 * where nothing may be built and exactly one message must name the file.
 */
#include "race/RaceSetUp.h"

#include <gtest/gtest.h>

#include <fstream>

#include "actors/SpriteTags.h"
#include "actors/TEnemyCar.h"
#include "actors/TPlayer.h"
#include "actors/WorldFixture.h"
#include "support/TempDir.h"
#include "track/Path.h"
#include "track/TrackFile.h"
#include "track/TrackItemsFixture.h"

namespace zb {
namespace {

using Items = std::vector<TTrackItem>;

class RaceSetUp : public test::WorldFixture {
protected:
    // The Data folder must exist for WriteTrack, and the catalogue gives each track index its file
    // name.
    RaceSetUp() {
        std::filesystem::create_directories(data.path() / "Data");
        game.platform.dataRoot = data.path();
        BuildTrackCatalogue(game.catalogue);
    }

    // Writes bytes as given, so truncated or broken files can be made as easily as valid ones.
    void WriteTrack(const std::string& name, const std::string& bytes) {
        std::ofstream(data.path() / "Data" / name, std::ios::binary) << bytes;
    }
    void WriteTrack(const std::string& name, const Items& items) { WriteTrack(name, EncodeTrackItems(items)); }

    // Counts sprites whose tag shares any bit with the given tag.
    int SpritesTagged(uint32_t tag) const {
        int count = 0;
        for (int i = 0; i < engine.SpriteCount(); ++i)
            if (engine.SpriteAt(i)->Tag & tag) ++count;
        return count;
    }

    test::TempDir data;
};

TEST_F(RaceSetUp, ReaderEdgeCases) {
    using namespace trackkind;
    // One road part record; the "Y comes before X" case shows the first field is read as Y and the
    // second as X.
    const std::string onePart = EncodeTrackItems({{100, 200, 1, 0, 0}});
    struct Case {
        const char* what;
        std::string bytes;
        std::function<void()> expect;
    };
    // The 127 extra bytes after the record do not make a second one: only one road part is built.
    const Case cases[] = {
        {"129 to 255 bytes hold one record", onePart + std::string(127, '\x55'),
         [this] { EXPECT_EQ(SpritesTagged(tag::RoadPart), 1); }},
        {"an empty file is grass only", "",
         [this] {
             // An empty file builds only the background sprite and no path.
             EXPECT_EQ(engine.SpriteCount(), 1);
             EXPECT_EQ(SpritesTagged(tag::Background), 1);
             EXPECT_EQ(world.PathCount, 0);
         }},
        {"Y comes before X", onePart,
         [this] {
             const Sprite* road = nullptr;
             for (int i = 0; i < engine.SpriteCount(); ++i)
                 if (engine.SpriteAt(i)->Tag & tag::RoadPart) road = engine.SpriteAt(i);
             ASSERT_NE(road, nullptr);
             EXPECT_EQ(road->X, 200);
             EXPECT_EQ(road->Y, 100);
         }},
        {"the path is driven by Order",
         EncodeTrackItems({{10, 1, PathPoint, 0, 5}, {20, 2, PathPoint, 7, 1}, {30, 3, PathPoint, 0, 3}}),
         [this] {
             PreparePath(world);
             const auto& p = world.PathPoints;
             EXPECT_EQ(world.PathCount, 3);
             EXPECT_EQ(world.MarkedPointCount, 1);
             EXPECT_EQ((std::array{p[1].Order, p[2].Order, p[3].Order}), (std::array{1, 3, 5}));
             EXPECT_EQ((std::array{p[1].X, p[2].X, p[3].X}), (std::array{2.0, 3.0, 1.0}));
             EXPECT_EQ(p[1].Mark, 7);
         }},
        {"every check line record counts, a repeated index too",
         EncodeTrackItems({{0, 0, CheckLine, 0, 0}, {0, 0, CheckLine, 0, 1}, {0, 0, CheckLine, 0, 1}}),
         [this] {
             EXPECT_EQ(world.CheckLineCount, 3);
             EXPECT_EQ(SpritesTagged(tag::CheckLine), 3);
         }},
        {"unknown kinds are skipped", EncodeTrackItems({{0, 0, 77, 0, 0}, {0, 0, -1, 0, 0}}),
         [this] { EXPECT_EQ(engine.SpriteCount(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The engine is emptied before each case, so the counts reflect only the file just loaded.
        engine.KillAll();
        engine.PurgeDead();
        WriteTrack("t.prd", c.bytes);
        // The name uses a backslash, like the catalogue's file names.
        ASSERT_TRUE(LoadTrack(game, world, "Data\\t.prd"));
        c.expect();
    }
}

// Start slot records with indexes 0 and 10 name no slot 1, so the preset slot 1 must keep its
// values.
TEST_F(RaceSetUp, RecordsPastTheTablesAreIgnored) {
    using namespace trackkind;
    world.StartSlots[1] = {11, 12, 13};
    Items items{{5, 6, StartSlot, 90, 0}, {5, 6, StartSlot, 90, 10}, {7, 8, PathPoint, 304, 1},
                {7, 8, PathPoint, -1, 1}};
    // 256 further path points with X equal to i, marks alternating 0 and 1, and Order i + 1; with
    // the two above, 258 path records in all.
    for (int i = 0; i < 256; ++i) items.push_back({i, i, PathPoint, i % 2, i + 1});
    WriteTrack("t.prd", items);
    ASSERT_TRUE(LoadTrack(game, world, "Data\\t.prd"));
    // Of the 258 path records 255 are kept; point 255 has X 254, and 127 points carry a nonzero
    // mark.
    EXPECT_EQ(world.PathCount, 255);
    EXPECT_EQ(world.PathPoints[255].X, 254);
    EXPECT_EQ(world.MarkedPointCount, 127);
    EXPECT_EQ(world.StartSlots[1].X, 11) << "slots without a record keep their values";
}

// Track 1 of the catalogue: the built file, four opponents.
TEST_F(RaceSetUp, FourOpponentsTakeSlotsOneToFourAndThePlayerSlotFive) {
    game.platform.dataRoot = ZB_BIN_DIR;
    game.catalogue.TrackIndex = 0;
    // Zeroed so the later check shows SetUpRace filled the path itself.
    world.PathCount = 0;
    ASSERT_TRUE(SetUpRace(game, world));
    ASSERT_EQ(world.OpponentCount, 4);
    ASSERT_EQ(world.EnemyCount, 4);
    EXPECT_EQ(world.LapCount, 5);
    ASSERT_NE(world.Player, nullptr);
    // The player is placed at 396, 321, and every opponent keeps its slot's offset from slot 5.
    EXPECT_EQ(world.Player->Centre().X, 396);
    EXPECT_EQ(world.Player->Centre().Y, 321);
    const TStartSlot& player = world.StartSlots[5];
    EXPECT_EQ(world.Player->Heading, player.Angle);
    for (int i = 0; i < 4; ++i) {
        const TStartSlot& slot = world.StartSlots[static_cast<std::size_t>(i + 1)];
        const auto centre = world.EnemyCars[static_cast<std::size_t>(i)]->Centre();
        // Slot 5 lies under the player after the shift: every slot keeps its place relative to it.
        EXPECT_NEAR(centre.X - 396, slot.X - player.X, 0.01) << "car " << i;
        EXPECT_NEAR(centre.Y - 321, slot.Y - player.Y, 0.01) << "car " << i;
    }
    EXPECT_GT(world.PathCount, 3);
    // Path distance starts at zero on point 1 and grows to a positive total at the last point.
    EXPECT_EQ(world.PathDistance[1], 0);
    EXPECT_GT(world.PathDistance[static_cast<std::size_t>(world.PathCount)], 0);
    EXPECT_EQ(SpritesTagged(tag::FinishLine), 1);
    EXPECT_EQ(SpritesTagged(tag::Background), 1);
    EXPECT_FALSE(world.PlayerFinished);
}

TEST_F(RaceSetUp, AnUnusableTrackBuildsNothingAndSaysWhichFile) {
    using namespace trackkind;
    // A copy of a finishable track without its finish line, and another without start slot 5, the
    // player's.
    Items noFinish = testing::FinishableTrackItems();
    std::erase_if(noFinish, [](const TTrackItem& i) { return i.Kind == FinishLine; });
    Items tooFewSlots = testing::FinishableTrackItems();
    std::erase_if(tooFewSlots, [](const TTrackItem& i) { return i.Kind == StartSlot && i.Param2 == 5; });
    const struct {
        const char* what;
        std::string bytes;  // empty: no file at all
        const char* reason;
    } cases[] = {
        {"missing", "", "missing"},
        {"damaged", EncodeTrackItems({{0, 2'000'000'000, 1, 0, 0}}), "damaged"},
        {"no finish line", EncodeTrackItems(noFinish), "no finish line"},
        {"no slot for the player", EncodeTrackItems(tooFewSlots), "start position 5"},
    };
    game.catalogue.TrackIndex = 0;  // "Data\data4.prd", four opponents
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed first, so a case with no bytes tests a missing file.
        std::filesystem::remove(data.path() / "Data" / "data4.prd");
        if (!c.bytes.empty()) WriteTrack("data4.prd", c.bytes);
        window.messages.clear();
        // Set to 42 so a failed set-up is seen to leave the world's path untouched.
        world.PathCount = 42;
        EXPECT_FALSE(SetUpRace(game, world));
        EXPECT_EQ(engine.SpriteCount(), 0);
        EXPECT_EQ(world.PathCount, 42);
        EXPECT_EQ(world.Player, nullptr);
        ASSERT_EQ(window.messages.size(), 1u);
        // The message quotes the file name in double quotes and gives the reason.
        EXPECT_NE(window.messages[0].find("\"Data\\data4.prd\""), std::string::npos) << window.messages[0];
        EXPECT_NE(window.messages[0].find(c.reason), std::string::npos) << window.messages[0];
    }
}

TEST_F(RaceSetUp, TheDemonstrationDrivesFourCarsOnTheScreenWithoutScenery) {
    game.platform.dataRoot = ZB_BIN_DIR;
    // The demonstration runs behind the main menu.
    game.GameState = gsMainMenu;
    bool told = false;
    ASSERT_TRUE(SetUpDemoRace(game, world, told));
    EXPECT_EQ(world.EnemyCount, 4);
    EXPECT_EQ(world.LapCount, 5);
    EXPECT_EQ(world.CheckLineCount, 0);
    // The player's car is hidden and no scenery is built.
    EXPECT_FALSE(world.Player->Visible);
    EXPECT_EQ(SpritesTagged(tag::TrackScenery), 0);
    for (int i = 0; i < 4; ++i) {
        const TEnemyCar& car = *world.EnemyCars[static_cast<std::size_t>(i)];
        EXPECT_TRUE(car.Driving);
        // Each opponent is centred on the X of slot i + 1, with no shift as in a race.
        EXPECT_NEAR(car.Centre().X, world.StartSlots[static_cast<std::size_t>(i + 1)].X, 0.01);
    }
}

TEST_F(RaceSetUp, AMissingDemonstrationIsReportedOnceAndLeavesTheMenusBare) {
    bool told = false;
    // The temporary data root has no demonstration track; with told shared across attempts, three
    // failures give one message.
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(SetUpDemoRace(game, world, told));
    EXPECT_EQ(engine.SpriteCount(), 0);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_NE(window.messages[0].find("Data\\data1.prd"), std::string::npos);
}

}  // namespace
}  // namespace zb
