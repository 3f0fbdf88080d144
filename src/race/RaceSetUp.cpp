/*
 * Builds the race world, or the demonstration behind the menus, from a track's records. A race's
 * file or custom-track items are fetched and checked before any sprite is made. Then come the
 * dashboard panels, the track's sprites in file order, the player's car and its gauges, and one
 * computer car per start slot ahead of the player. Last, the whole world is shifted so that the
 * player's slot lies under the player's fixed screen point, and the path is prepared. The
 * demonstration only fills the path and slot tables. It adds an invisible player and computer cars
 * that drive at once, with no shift.
 */
#include "race/RaceSetUp.h"

#include <array>
#include <optional>
#include <vector>

#include "actors/TBackground.h"
#include "actors/TCheckLine.h"
#include "actors/TEnemyCar.h"
#include "actors/TFinishLine.h"
#include "actors/TPanel.h"
#include "actors/TPlayer.h"
#include "actors/TRadarArrow.h"
#include "actors/TRoadPaint.h"
#include "actors/TRoadPart.h"
#include "actors/TRoadRock.h"
#include "actors/TSpeedArrow.h"
#include "actors/WorldShift.h"
#include "shell/Game.h"
#include "track/Path.h"
#include "track/TrackFile.h"

namespace zb {
namespace {

// The demonstration's computer cars, laps and player car type. kDemoCars is also the opponent
// count the demonstration track is checked against.
constexpr int kDemoCars = 4;
constexpr int kDemoLaps = 5;
constexpr int kDemoCarType = 2;

// How one paint record becomes a road-paint sprite: its paint kind, and whether its turn comes
// from the record's Param1, from the random generator, or is zero.
struct PaintRecord {
    int recordKind;
    int paintKind;
    enum class Turn { FromFile, Random, None } turn;
};

// The start area and start line keep the turn written in the file. Three further kinds get a
// random turn, and the last two are never turned.
constexpr std::array<PaintRecord, 7> kPaints{{
    {trackkind::StartAreaPaint, 0, PaintRecord::Turn::FromFile},
    {trackkind::StartLinePaint, 1, PaintRecord::Turn::FromFile},
    {50, 2, PaintRecord::Turn::Random},
    {51, 3, PaintRecord::Turn::Random},
    {52, 4, PaintRecord::Turn::Random},
    {53, 5, PaintRecord::Turn::None},
    {54, 6, PaintRecord::Turn::None},
}};

// A linear search over kPaints. Null for a kind that is no paint, which lets BuildTrackWorld try
// its next case.
const PaintRecord* FindPaint(int kind) {
    for (const PaintRecord& paint : kPaints)
        if (paint.recordKind == kind) return &paint;
    return nullptr;
}

// Fills the path and slot tables; records past their capacities are dropped.
class TableFiller {
public:
    explicit TableFiller(RaceWorld& world) : world_(world) {}

    // Points are stored from index 1 up. A point whose mark (Param1) is below 0 or above kMaxMark
    // is dropped, and so is every point once the counter has passed kMaxPathPoints. Param2 and
    // Param1 are kept with the position, and each point with a positive mark adds to the marked
    // count.
    void PathPoint(const TTrackItem& item) {
        if (path_ > kMaxPathPoints || item.Param1 < 0 || item.Param1 > kMaxMark) return;
        world_.PathPoints[static_cast<std::size_t>(path_++)] = {double(item.X), double(item.Y), item.Param2,
                                                                item.Param1};
        if (item.Param1 > 0) ++marked_;
    }

    // The slot number is Param2, from 1 to kMaxStartSlots. A repeated number overwrites the
    // earlier slot, and a number out of range is ignored.
    void StartSlot(const TTrackItem& item) {
        if (item.Param2 < 1 || item.Param2 > kMaxStartSlots) return;
        world_.StartSlots[static_cast<std::size_t>(item.Param2)] = {double(item.X), double(item.Y),
                                                                    double(item.Param1)};
    }

    void CheckLine() { ++lines_; }

    // The counter began at 1. So three stored points leave it at 4 and PathCount at 3, and a track
    // without points gives 0.
    void Finish() {
        world_.PathCount = path_ - 1;
        world_.CheckLineCount = lines_;
        world_.MarkedPointCount = marked_;
    }

private:
    RaceWorld& world_;
    int path_ = 1, lines_ = 0, marked_ = 0;
};

// Below(360) is shifted down by 180, so the random turn spreads around zero.
void CreatePaint(Game& game, RaceWorld& world, const TTrackItem& item, const PaintRecord& paint) {
    double angle = 0;
    if (paint.turn == PaintRecord::Turn::FromFile) angle = item.Param1;
    if (paint.turn == PaintRecord::Turn::Random) angle = game.random.Below(360) - 180;
    game.OmegaSprite1.Create<TRoadPaint>(game, world, float(item.X), float(item.Y), angle, paint.paintKind);
}

// Sprites in file order, after the grass.
void BuildTrackWorld(Game& game, RaceWorld& world, const std::vector<TTrackItem>& items) {
    SpriteEngine& engine = game.OmegaSprite1;
    engine.Create<TBackground>(game, world);
    TableFiller tables(world);
    for (const TTrackItem& item : items) {
        const int kind = item.Kind;
        if (kind >= trackkind::FirstRoadPart && kind <= trackkind::LastRoadPart) {
            engine.Create<TRoadPart>(game, world, float(item.X), float(item.Y), kind);
        } else if (const PaintRecord* paint = FindPaint(kind)) {
            CreatePaint(game, world, item, *paint);
        } else if (kind == trackkind::PathPoint) {
            tables.PathPoint(item);
        } else if (kind == trackkind::Obstacle) {
            engine.Create<TRoadRock>(game, world, float(item.X), float(item.Y), item.Param2);
        } else if (kind == trackkind::StartSlot) {
            tables.StartSlot(item);
        } else if (kind == trackkind::CheckLine) {
            engine.Create<TCheckLine>(game, world, item.X, item.Y, item.Param1, item.Param2);
            tables.CheckLine();
        } else if (kind == trackkind::FinishLine) {
            engine.Create<TFinishLine>(game, world, item.X, item.Y, item.Param1);
        }
    }
    tables.Finish();
}

// No sprite is made here; check lines are not counted, so CheckLineCount ends at 0.
void FillDemoTables(RaceWorld& world, const std::vector<TTrackItem>& items) {
    TableFiller tables(world);
    for (const TTrackItem& item : items) {
        if (item.Kind == trackkind::PathPoint) tables.PathPoint(item);
        if (item.Kind == trackkind::StartSlot) tables.StartSlot(item);
    }
    tables.Finish();
}

// The records of a track file, or nothing after telling the player why not.
std::optional<std::vector<TTrackItem>> ReadUsableTrack(Game& game, std::string_view fileName,
                                                       std::optional<TrackUse> use, int opponents) {
    TrackFileRead read = ReadTrackFile(game.DataPath(fileName));
    std::string fault = read.error;
    if (fault.empty() && use) fault = FindTrackFault(read.items, *use, opponents);
    if (fault.empty()) return std::move(read.items);
    game.window().messageBox(TrackFaultMessage(fileName, fault));
    return std::nullopt;
}

}  // namespace

// Builds the track alone: no dashboard, cars, shift or path preparation.
bool LoadTrack(Game& game, RaceWorld& world, std::string_view fileName) {
    const auto items = ReadUsableTrack(game, fileName, std::nullopt, 0);
    if (!items) return false;
    BuildTrackWorld(game, world, *items);
    return true;
}

// refusalTold is set after every failure, so only the first failure of many menu openings shows a
// message.
bool LoadDemoTrack(Game& game, RaceWorld& world, bool& refusalTold) {
    const TrackFileRead read = ReadTrackFile(game.DataPath(kDemonstrationTrack));
    std::string fault = read.error;
    if (fault.empty()) fault = FindTrackFault(read.items, TrackUse::Demonstration, kDemoCars);
    if (!fault.empty()) {
        // The menus open this often: say it once, then run the menus without it.
        if (!refusalTold) game.window().messageBox(TrackFaultMessage(kDemonstrationTrack, fault));
        refusalTold = true;
        return false;
    }
    FillDemoTables(world, read.items);
    world.CheckLineCount = 0;
    return true;
}

// A player's own track was compiled at start-up; the catalogue's are read from their files.
std::optional<std::vector<TTrackItem>> SelectedTrackItems(Game& game, int opponents) {
    const TTrack& track = SelectedTrack(game.catalogue);
    const CustomTrack* custom = SelectedCustomTrack(game.catalogue);
    if (!custom) return ReadUsableTrack(game, track.FileName, TrackUse::Race, opponents);
    if (custom->error.empty()) return custom->items;
    game.window().messageBox(custom->error);
    return std::nullopt;
}

bool SetUpRace(Game& game, RaceWorld& world) {
    const TTrack& track = SelectedTrack(game.catalogue);
    // A time trial is driven alone, from the front of the grid.
    const int opponents = game.catalogue.Mode == RaceMode::TimeTrial ? 0 : track.Opponents;
    const auto items = SelectedTrackItems(game, opponents);
    if (!items) return false;

    SpriteEngine& engine = game.OmegaSprite1;
    // The dashboard's three panels are made before the track, at fixed screen points.
    engine.Create<TPanel>(game, world, 541, 427, 0);
    engine.Create<TPanel>(game, world, 541, 427, 1);
    engine.Create<TPanel>(game, world, 560, -3, 2);
    world.OpponentCount = opponents;
    BuildTrackWorld(game, world, *items);
    world.LapCount = track.Laps;

    // Computer cars take slots 1 to OpponentCount and the player the next one. With three
    // opponents the player starts on slot 4; in a time trial, with none, the player starts on slot
    // 1.
    const TStartSlot playerSlot = world.StartSlots[static_cast<std::size_t>(world.OpponentCount + 1)];
    // The car is placed at the player's screen point, not at its slot. The shift below brings the
    // track under it.
    world.Player = engine.Create<TPlayer>(game, world, kPlayerScreenX, kPlayerScreenY, game.catalogue.CarIndex, "player",
                                          playerSlot.Angle, false);
    // The speed gauge is given the player's top speeds, so it must be made after the player's car.
    engine.Create<TSpeedArrow>(game, world, 726, 472, world.Player->MaxSpeed, world.Player->MaxReverseSpeed);
    engine.Create<TRadarArrow>(game, world, 602, 557);

    world.EnemyCount = 0;
    world.EnemyCars.fill(nullptr);
    // Computer car i sits on slot i + 1. Its car type is drawn at random with game.CarsUnlocked as
    // the bound.
    for (int i = 0; i < world.OpponentCount; ++i) {
        const TStartSlot& slot = world.StartSlots[static_cast<std::size_t>(i + 1)];
        world.EnemyCars[static_cast<std::size_t>(i)] = engine.Create<TEnemyCar>(
            game, world, slot.X, slot.Y, game.random.Below(game.CarsUnlocked), "enemy", i, slot.Angle, false);
    }
    // A slot at (1000, 800) moves everything by (kPlayerScreenX − 1000, kPlayerScreenY − 800), so
    // that slot lands under the player's screen point.
    ShiftWorld(game, world, kPlayerScreenX - playerSlot.X, kPlayerScreenY - playerSlot.Y);
    // The path is prepared last, once the world has been shifted.
    PreparePath(world);
    world.PlayerFinished = false;
    return true;
}

bool SetUpDemoRace(Game& game, RaceWorld& world, bool& refusalTold) {
    if (!LoadDemoTrack(game, world, refusalTold)) return false;
    world.LapCount = kDemoLaps;

    SpriteEngine& engine = game.OmegaSprite1;
    // The demonstration's player car has turn 0 and is hidden.
    world.Player = engine.Create<TPlayer>(game, world, kPlayerScreenX, kPlayerScreenY, kDemoCarType, "player", 0, true);
    world.Player->Visible = false;
    world.EnemyCount = 0;
    world.EnemyCars.fill(nullptr);
    // The demonstration's cars start driving at once, with no start sequence. Like a race's, car i
    // takes slot i + 1.
    for (int i = 0; i < kDemoCars; ++i) {
        const TStartSlot& slot = world.StartSlots[static_cast<std::size_t>(i + 1)];
        TEnemyCar* car = engine.Create<TEnemyCar>(game, world, slot.X, slot.Y, game.random.Below(game.CarsUnlocked), "enemy",
                                                  i, slot.Angle, true);
        car->Driving = true;
        world.EnemyCars[static_cast<std::size_t>(i)] = car;
    }
    PreparePath(world);
    world.PlayerFinished = false;
    return true;
}

}  // namespace zb
