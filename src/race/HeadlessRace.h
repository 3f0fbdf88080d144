#pragma once
// One race of the real game on whatever platform services the caller gives (normally the
// null ones): the same screens, lights, clocks, finish line and results as in the game, stepped
// frame by frame as fast as the machine allows. Used by the zorbeline-race tool and by tests.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/FrameRate.h"
#include "platform/PictureLoader.h"
#include "race/InputRecording.h"
#include "shell/Preferences.h"
#include "track/RaceTime.h"

namespace zb {

struct Game;

enum class RaceDriver { Nobody, Computer, Recording };

struct HeadlessRaceOptions {
    std::filesystem::path dataRoot;        // holds Data/
    int track = 1;                          // catalogue number, 1..12
    std::filesystem::path trackFile;        // instead of the catalogue's file, when set
    int car = 1;                            // catalogue number, 1..5
    std::optional<int> laps;                // default: the track's
    std::optional<int> opponents;           // default: the track's; at most 7; none in a time trial
    bool timeTrial = false;                 // alone against the ghost saved in workDir; its best lap is saved there
    std::filesystem::path workDir;          // the settings folder (Ghosts/, Records.ini); default: an empty scratch folder
    uint64_t seed = 1;
    RaceDriver driver = RaceDriver::Computer;
    Difficulty difficulty = Difficulty::Normal;  // of the computer cars
    InputRecording recording;               // for RaceDriver::Recording
    int maxFrames = kFramesPerSecond * 60 * 20;          // gives up after twenty minutes of race
    // With the player's car standing, the race runs on this many frames after the last computer
    // car is home (to see where the finished cars come to rest).
    int framesAfterLastHome = 0;
    Audio* audio = nullptr;                 // music and sound on, played through this; default: both off
    std::ostream* trace = nullptr;          // CSV, one row per car and frame
    // Called around every race frame with its number (0 is the first frame of the race).
    std::function<void(Game&, int)> beforeFrame, afterFrame;
};

struct HeadlessRaceRow {
    int place = 0;          // 0: not finished
    int carId = 0;          // kPlayerCarId for the player
    std::string car;        // catalogue name
    std::optional<TRaceTime> raceTime;
    std::optional<TRaceTime> bestLap;
    int laps = 0;           // laps completed
    // Share of the car's moving race frames (green light to its finish) with its centre on the
    // road the pictures draw (asphalt or kerb, not the grass corners of the road pieces).
    std::optional<double> drawnRoadShare;
};

struct HeadlessRaceResult {
    std::vector<HeadlessRaceRow> rows;  // finishers by place, then the others
    int frames = 0;                     // race frames stepped
    double wallSeconds = 0;
    bool playerFinished = false;
    std::string error;                  // set when the race could not start

    double SimulatedSeconds() const { return frames / double(kFramesPerSecond); }
};

// Fails (error set) when the options are out of range or the track cannot be raced.
HeadlessRaceResult RunHeadlessRace(const HeadlessRaceOptions& options, Canvas* canvas = nullptr,
                                   PictureLoader* pictures = nullptr);

// The results as a table for people.
void PrintRaceTable(std::ostream& out, const HeadlessRaceResult& result);

}  // namespace zb
