/*
 * Runs one race with no display, frame by frame through the game's own runner, and reports each
 * car's result. RunHeadlessRace checks the options, supplies a null canvas and a metadata picture
 * loader when none are given, and hands them to a Session. The Session builds a Game on a scratch
 * folder, goes straight to the race screen, then loops: held keys from the autopilot or a
 * recording, the caller's hooks, one runner frame, an observation of every car. LapLog turns each
 * car's lap counter and race clock into lap crossings and counts moving frames on the drawn road;
 * Rows makes them a table by place, which PrintRaceTable writes.
 */
#include "race/HeadlessRace.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <stdexcept>

#include "actors/TEnemyCar.h"
#include "actors/TPlayer.h"
#include "platform/MetadataPictureLoader.h"
#include "platform/NullPlatform.h"
#include "race/Autopilot.h"
#include "race/RaceClock.h"
#include "race/RaceScreen.h"
#include "race/StartLights.h"
#include "shell/FormEvents.h"
#include "shell/Game.h"
#include "shell/GameRunner.h"
#include "shell/Screens.h"
#include "track/CustomTracks.h"
#include "track/DrawnRoad.h"
#include "track/TrackFile.h"

namespace zb {
namespace {

constexpr int kTrackCount = 12;
constexpr int kMaxLaps = 99;

// Stands in for sound when the options give no audio; sound and music are then also switched off
// in the game.
class SilentAudio : public Audio {
public:
    void playEffect(std::string_view) override {}
    void playMusic(std::string_view) override {}
    void stopMusic(std::string_view) override {}
    void unloadMusic(std::string_view) override {}
    void setVolumes(int, int) override {}
    void setPaused(bool) override {}
};

// An empty working folder of the race's own: no player's settings or progress are read (the
// computer cars' car types depend on the cars unlocked), and runs side by side cannot meet.
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorbeline-race-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, which is why the string's own data is
        // passed.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
        path = pattern;
    }
    ~ScratchFolder() {
        // Errors are dropped so the destructor cannot throw.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path path;
};

// 1:02.35 gives (60 + 2) * 100 + 35 = 6235; FromHundredths(6235) gives back 35 hundredths, 2
// seconds, 1 minute.
int Hundredths(int minutes, int seconds, int hundredths) { return (minutes * 60 + seconds) * 100 + hundredths; }
TRaceTime FromHundredths(int h) { return TRaceTime{h % 100, h / 100 % 60, h / 6000}; }

std::string CheckOptions(const HeadlessRaceOptions& o) {
    // The first rule broken, as a message; empty when all hold. The track number matters only when
    // no track file is given.
    if (o.trackFile.empty() && (o.track < 1 || o.track > kTrackCount)) return "track must be 1..12";
    if (o.car < 1 || o.car > kCarSlots) return "car must be 1..5";
    if (o.laps && (*o.laps < 1 || *o.laps > kMaxLaps)) return "laps must be 1..99";
    if (o.opponents && (*o.opponents < 1 || *o.opponents > kMaxOpponents)) return "opponents must be 1..7";
    if (o.maxFrames < 1) return "the frame limit must be positive";
    if (o.framesAfterLastHome < 0) return "the frames after the last car home must not be negative";
    return {};
}

constexpr double kMovingSpeed = 0.5;  // pixels a frame; slower is standing or creeping

// Where the first path point lies in the track file: the world scroll is undone against it.
std::optional<TPoint> FirstPathPointOnTrack(const std::vector<TTrackItem>& items) {
    std::optional<TTrackItem> first;
    for (const TTrackItem& item : items)
        if (item.Kind == trackkind::PathPoint && (!first || item.Param2 < first->Param2)) first = item;
    if (!first) return std::nullopt;
    return TPoint{static_cast<double>(first->X), static_cast<double>(first->Y)};
}

// Lap crossings of one car, by its race clock.
struct LapLog {
    int lastLap = 0;
    bool finished = false;
    std::vector<int> crossings;  // race clock in hundredths at each counted crossing

    void Observe(int lap, bool finishedNow, int clock) {
        // A computer car that has finished still touches the line and counts on; that is no lap.
        if (finished) return;
        // A crossing is logged when the lap changes or on the frame the car finishes; the first is
        // the start, so crossings at 0, 3000 and 5900 make two laps, the best 2900.
        if (lap != lastLap || finishedNow) crossings.push_back(clock);
        lastLap = lap;
        finished = finishedNow;
    }
    int LapsDone() const { return std::max(0, static_cast<int>(crossings.size()) - 1); }
    void ObserveGround(bool racing, double speed, bool onDrawnRoad) {
        // Counts only after the green light, before finishing and at 0.5 pixels a frame or more.
        if (!racing || finished || std::abs(speed) < kMovingSpeed) return;
        ++movingFrames;
        if (onDrawnRoad) ++drawnRoadFrames;
    }
    std::optional<double> DrawnRoadShare() const {
        if (movingFrames == 0) return std::nullopt;
        return static_cast<double>(drawnRoadFrames) / movingFrames;
    }

    int movingFrames = 0, drawnRoadFrames = 0;
    std::optional<TRaceTime> Best() const {
        std::optional<int> best;
        for (size_t i = 1; i < crossings.size(); ++i) {
            const int lap = crossings[i] - crossings[i - 1];
            if (!best || lap < *best) best = lap;
        }
        if (!best) return std::nullopt;
        return FromHundredths(*best);
    }
};

class Session {
public:
    Session(const HeadlessRaceOptions& o, Canvas& canvas, PictureLoader& pictures)
        : o_(o),
          game_(Platform{canvas, o.audio ? *o.audio : audio_, window_, pictures, o.dataRoot, o.workDir.empty() ? work_.path : o.workDir}),
          runner_(game_) {}

    HeadlessRaceResult Run() {
        HeadlessRaceResult result;
        if (!Start(result.error)) return result;
        const auto began = std::chrono::steady_clock::now();
        Autopilot pilot;
        int frame = 0;
        // Ends at the frame limit, when the game leaves the race screen, or when Over says so.
        while (frame < o_.maxFrames && game_.GameState == gsRace && !Over(frame)) {
            // Keys go in before beforeFrame, so the hook sees this frame's keys.
            if (o_.driver == RaceDriver::Computer) ApplyHeldKeys(game_, pilot.Keys(game_));
            if (o_.driver == RaceDriver::Recording) ApplyHeldKeys(game_, o_.recording.KeysAt(frame));
            if (o_.beforeFrame) o_.beforeFrame(game_, frame);
            runner_.Frame();
            // Observed also on the results screen, since cars go on finishing there.
            if (game_.GameState == gsRace || game_.GameState == gsRaceOver) Observe(frame);
            if (o_.afterFrame) o_.afterFrame(game_, frame);
            ++frame;
        }
        result.frames = frame;
        result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        result.playerFinished = World() && World()->PlayerFinished;
        result.rows = Rows();
        return result;
    }

private:
    bool Start(std::string& error) {
        RegisterScreens(game_);
        FormCreate(game_);
        game_.random.Seed(o_.seed);
        // Sound plays only into audio the caller supplies.
        game_.MusicOn = game_.SoundOn = o_.audio != nullptr;
        game_.comfort.preferences.difficulty = o_.difficulty;
        FormShow(game_);

        Catalogue& cat = game_.catalogue;
        cat.CarIndex = o_.car - 1;
        cat.Mode = o_.timeTrial ? RaceMode::TimeTrial : RaceMode::Race;
        if (!SelectTrack(error)) return false;
        TTrack& track = SelectedTrack(cat);
        if (o_.laps) track.Laps = *o_.laps;
        if (o_.opponents) track.Opponents = *o_.opponents;

        // Straight from the intro, whose tear-down makes the menu background, into the race.
        game_.screens.GoTo(gsRace);
        RaceWorld* world = World();
        // The error is the last message box the headless window recorded, else a general one.
        if (game_.GameState != gsRace || !world || !world->Player) {
            error = window_.messages.empty() ? "the race could not start" : window_.messages.back();
            return false;
        }
        const std::vector<TTrackItem> items = TrackItems();
        // Without a path point in the file the origin stays at 0,0.
        if (const auto first = FirstPathPointOnTrack(items)) fileOrigin_ = *first;
        drawnRoad_.emplace(items);
        // Index 0 is the player; computer car i is at i + 1.
        logs_.assign(static_cast<size_t>(world->EnemyCount) + 1, LapLog{});
        if (o_.trace) *o_.trace << "frame,car,x,y,heading,direction,speed,lap,next,place\n";
        return true;
    }

    // A catalogue track, a track file in its place, or a track source compiled as the game
    // compiles the players' own tracks, listed after theirs.
    bool SelectTrack(std::string& error) {
        Catalogue& cat = game_.catalogue;
        if (o_.trackFile.empty()) {
            cat.TrackIndex = o_.track - 1;
        } else if (o_.trackFile.extension() == kCustomTrackExtension) {
            CustomTrack custom = LoadCustomTrack(o_.trackFile);
            if (!custom.error.empty()) {
                error = custom.error;
                return false;
            }
            cat.CustomTracks.push_back(std::move(custom));
            cat.TrackIndex = LastListedTrackIndex(cat);
        } else {
            cat.TrackIndex = 0;
            // A track file that is not a custom track replaces catalogue track 0's file, as an
            // absolute path.
            cat.Tracks[0].FileName = std::filesystem::absolute(o_.trackFile).string();
        }
        return true;
    }

    std::vector<TTrackItem> TrackItems() {
        if (const CustomTrack* custom = SelectedCustomTrack(game_.catalogue)) return custom->items;
        return ReadTrackFile(game_.DataPath(SelectedTrack(game_.catalogue).FileName)).items;
    }

    // The race is over for the runner when the results open, or when every computer car has
    // finished and the player's car will not move again: nobody drives it, or its recorded
    // input has run out.
    bool Over(int frame) {
        const bool standing = o_.driver == RaceDriver::Nobody ||
                              (o_.driver == RaceDriver::Recording && frame >= o_.recording.FrameCount());
        if (!standing || !AllEnemiesFinished()) return false;
        // The first frame the condition held is kept and never cleared: with framesAfterLastHome
        // 100 and the condition first true at frame 5000, the race ends at 5100.
        if (!lastHomeFrame_) lastHomeFrame_ = frame;
        return frame - *lastHomeFrame_ >= o_.framesAfterLastHome;
    }
    bool AllEnemiesFinished() const {
        const RaceWorld& w = *World();
        for (int i = 0; i < w.EnemyCount; ++i)
            if (w.EnemyCars[i] && w.EnemyCars[i]->Lap <= w.LapCount) return false;
        return true;
    }

    void Observe(int frame) {
        const RaceWorld& w = *World();
        if (!w.Player) return;
        const TPlayer& p = *w.Player;
        // Frames before the green light are not counted as moving.
        const bool racing = frame >= kGreenLightFrame;
        logs_[0].Observe(p.Lap, w.PlayerFinished, Hundredths(p.RaceMinutes, p.RaceSeconds, p.RaceHundredths));
        logs_[0].ObserveGround(racing, p.Speed, OnDrawnRoad(p));
        for (int i = 0; i < w.EnemyCount; ++i) {
            const TEnemyCar& e = *w.EnemyCars[i];
            logs_[i + 1].Observe(e.Lap, e.Lap > w.LapCount, Hundredths(e.RaceMinutes, e.RaceSeconds, e.RaceHundredths));
            logs_[i + 1].ObserveGround(racing, e.Speed, OnDrawnRoad(e));
        }
        if (!o_.trace) return;
        // The trace's next column is the player's next check line but a computer car's target
        // point.
        Trace(frame, kPlayerCarId, p, p.NextCheckLine);
        for (int i = 0; i < w.EnemyCount; ++i) Trace(frame, w.EnemyCars[i]->Number, *w.EnemyCars[i], w.EnemyCars[i]->TargetPoint);
    }

    // The car's centre in track-file coordinates: the world scroll undone.
    TPoint OnTrackFile(const TCar& car) const {
        const TPathPoint& first = World()->PathPoints[1];
        const TPoint c = car.Centre();
        // The world's first path point minus its file position is the scroll: origin (100,200) and
        // world point (350,260) give (250,60), so a centre at (400,300) is (150,240) in the file.
        return {c.X - (first.X - fileOrigin_.X), c.Y - (first.Y - fileOrigin_.Y)};
    }
    bool OnDrawnRoad(const TCar& car) const {
        const TPoint at = OnTrackFile(car);
        return drawnRoad_ && drawnRoad_->Contains(at.X, at.Y);
    }

    void Trace(int frame, int id, const TCar& car, int next) {
        const TPoint at = OnTrackFile(car);
        const double x = at.X, y = at.Y;
        char line[256];
        std::snprintf(line, sizeof line, "%d,%d,%.2f,%.2f,%.3f,%.3f,%.4f,%d,%d,%d\n", frame, id, x, y, car.Heading,
                      car.Direction, car.Speed, car.Lap, next, car.RacePosition);
        *o_.trace << line;
    }

    HeadlessRaceRow Row(int log, int id, const std::string& name) const {
        HeadlessRaceRow row;
        row.carId = id;
        row.car = name;
        row.laps = logs_[log].LapsDone();
        row.bestLap = logs_[log].Best();
        row.drawnRoadShare = logs_[log].DrawnRoadShare();
        const RaceWorld& w = *World();
        // Places run from 1 to NextPlace - 1, at most kMaxResults.
        for (int place = 1; place < w.NextPlace && place <= kMaxResults; ++place)
            if (w.Results[place].CarId == id) {
                row.place = place;
                const TRaceResult& r = w.Results[place];
                // TRaceTime takes hundredths, seconds, minutes in that order.
                row.raceTime = TRaceTime{r.Hundredths, r.Seconds, r.Minutes};
            }
        return row;
    }

    std::vector<HeadlessRaceRow> Rows() const {
        std::vector<HeadlessRaceRow> rows;
        const RaceWorld* world = World();
        if (!world || !world->Player) return rows;
        const RaceWorld& w = *world;
        const Catalogue& cat = game_.catalogue;
        rows.push_back(Row(0, kPlayerCarId, cat.Cars[w.Player->CarType].Name));
        for (int i = 0; i < w.EnemyCount; ++i)
            rows.push_back(Row(i + 1, w.EnemyCars[i]->Number, cat.Cars[w.EnemyCars[i]->CarType].Name));
        std::stable_sort(rows.begin(), rows.end(), [](const HeadlessRaceRow& a, const HeadlessRaceRow& b) {
            // Cars without a place (0) sort after placed ones; the stable sort keeps the player
            // first among them, then the computer cars in race order.
            const int pa = a.place ? a.place : 1000, pb = b.place ? b.place : 1000;
            return pa < pb;
        });
        return rows;
    }

    // The race's world while its screen stands, also under the results.
    RaceWorld* World() const { return RunningRaceWorld(game_); }

    const HeadlessRaceOptions& o_;
    SilentAudio audio_;
    HeadlessWindow window_;
    ScratchFolder work_;
    Game game_;
    GameRunner runner_;
    TPoint fileOrigin_{};
    std::optional<DrawnRoad> drawnRoad_;
    std::vector<LapLog> logs_;
    std::optional<int> lastHomeFrame_;
};

std::string TimeText(const std::optional<TRaceTime>& t) { return t ? FormatRaceTime(*t) : "-"; }

std::string ShareText(const std::optional<double>& share) {
    if (!share) return "-";
    char text[16];
    // A share of 0.8734 prints as "87.3 %".
    std::snprintf(text, sizeof text, "%.1f %%", *share * 100);
    return text;
}

}  // namespace

HeadlessRaceResult RunHeadlessRace(const HeadlessRaceOptions& options, Canvas* canvas, PictureLoader* pictures) {
    if (std::string error = CheckOptions(options); !error.empty()) {
        HeadlessRaceResult failed;
        failed.error = error;
        return failed;
    }
    // These live until the session returns, so its references to them stay valid.
    NullCanvas nullCanvas;
    MetadataPictureLoader metadata;
    Session session(options, canvas ? *canvas : nullCanvas, pictures ? *pictures : metadata);
    return session.Run();
}

void PrintRaceTable(std::ostream& out, const HeadlessRaceResult& result) {
    char line[160];
    out << "place  car              race time   best lap   laps  on road\n";
    for (const HeadlessRaceRow& row : result.rows) {
        const std::string place = row.place ? std::to_string(row.place) : "-";
        const std::string who = (row.carId == kPlayerCarId ? "you " : "cpu ") + row.car;
        std::snprintf(line, sizeof line, "%-5s  %-15s  %-10s  %-9s  %-4d  %s\n", place.c_str(), who.c_str(),
                      TimeText(row.raceTime).c_str(), TimeText(row.bestLap).c_str(), row.laps,
                      ShareText(row.drawnRoadShare).c_str());
        out << line;
    }
    const double simulated = result.SimulatedSeconds();
    std::snprintf(line, sizeof line, "%d frames, %.1f s of race in %.2f s: %.0fx real time\n", result.frames,
                  simulated, result.wallSeconds, result.wallSeconds > 0 ? simulated / result.wallSeconds : 0.0);
    out << line;
}

}  // namespace zb
