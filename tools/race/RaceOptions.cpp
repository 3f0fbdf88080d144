/*
 * Parses the zorbeline-race arguments into a RaceCommand and stops at the first problem, leaving
 * its message in ParsedCommand::error. Each option that takes one value is a row in a table that
 * pairs its name with a callable; the callable parses the following argument into a field of the
 * command. The flags and --snapshot, which takes two values, are handled before the table is
 * searched. After the loop, an input file switches the driver to Recording, and combining it with
 * an explicit --driver is rejected. kRaceUsage is the help text that main prints with errors and
 * for --help.
 */
#include "RaceOptions.h"

#include <charconv>
#include <functional>

namespace zb {

const char* const kRaceUsage =
    "usage: zorbeline-race [options]\n"
    "  --track N             catalogue track 1-12 (default 1)\n"
    "  --track-file FILE     race this track instead of a catalogue track: a track file (.prd)\n"
    "                        or a track source (.trk), compiled as the game compiles its own\n"
    "  --car N               catalogue car 1-5 (default 1)\n"
    "  --laps N              laps (default: the track's)\n"
    "  --opponents N         computer cars, 1-7 (default: the track's)\n"
    "  --seed N              random seed (default 1)\n"
    "  --driver none|computer  who drives the player's car (default computer)\n"
    "  --difficulty easy|normal|hard  how hard the computer cars drive (default normal)\n"
    "  --input FILE          replay a recorded input file on the player's car\n"
    "  --max-frames N        give up after N frames (default: twenty minutes of race)\n"
    "  --trace FILE.csv      one row per frame and car\n"
    "  --snapshot N FILE.png render race frame N (may be given more than once)\n"
    "  --data DIR            folder holding Data/ (default: the program's folder)\n"
    "  --time-trial          no computer cars; the ghost of the best lap saved in the work folder\n"
    "                        is shown, and this race's best lap is saved there when faster\n"
    "  --work DIR            folder for Ghosts/ and Records.ini (default: an empty scratch folder)\n";

namespace {

// Succeeds only when from_chars reports no error and consumed the whole text: "12" and "-3" pass
// for an int, while "12x", "", " 12", "+3" and out-of-range values fail. On "12x" value may
// already hold 12, but the caller then stops with an error.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

}  // namespace

ParsedCommand ParseRaceCommand(const std::vector<std::string_view>& args) {
    ParsedCommand parsed;
    RaceCommand& c = parsed.command;
    HeadlessRaceOptions& r = c.race;
    bool driverGiven = false;

    // Each factory returns a parser that holds a reference to one field of parsed, so the table
    // built from them is only used inside this call.
    auto number = [](auto& target) {
        return [&target](std::string_view v) { return ParseNumber(v, target); };
    };
    // Parses into a local int first, so the optional is set only when the text is a whole number.
    auto optionalNumber = [](std::optional<int>& target) {
        return [&target](std::string_view v) {
            int n = 0;
            if (!ParseNumber(v, n)) return false;
            target = n;
            return true;
        };
    };
    // The field is assigned before the check, but an empty value still makes the option fail.
    auto path = [](std::filesystem::path& target) {
        return [&target](std::string_view v) {
            target = std::filesystem::path(v);
            return !v.empty();
        };
    };
    // Records that --driver appeared, so the check after the loop can refuse it next to --input.
    auto driver = [&](std::string_view v) {
        driverGiven = true;
        if (v == "none") r.driver = RaceDriver::Nobody;
        else if (v == "computer") r.driver = RaceDriver::Computer;
        else return false;
        return true;
    };
    auto difficulty = [&](std::string_view v) {
        constexpr std::pair<std::string_view, Difficulty> kLevels[] = {
            {"easy", Difficulty::Easy}, {"normal", Difficulty::Normal}, {"hard", Difficulty::Hard}};
        for (const auto& [name, level] : kLevels)
            if (v == name) {
                r.difficulty = level;
                return true;
            }
        return false;
    };
    struct Option {
        std::string_view name;
        std::function<bool(std::string_view)> take;
    };
    const Option options[] = {
        {"--track", number(r.track)},           {"--track-file", path(r.trackFile)},
        {"--car", number(r.car)},               {"--laps", optionalNumber(r.laps)},
        {"--opponents", optionalNumber(r.opponents)}, {"--seed", number(r.seed)},
        {"--max-frames", number(r.maxFrames)},  {"--driver", driver},
        {"--difficulty", difficulty},
        {"--input", path(c.inputFile)},         {"--trace", path(c.traceFile)},
        {"--data", path(r.dataRoot)},           {"--work", path(r.workDir)},
    };

    // A repeated option overwrites its earlier value, so "--laps 3 --laps 5" races 5 laps. A
    // repeated --snapshot frame keeps the last file.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // --help does not stop parsing, so a later bad option still produces an error, and main
        // reports that error before it looks at help.
        if (arg == "--help" || arg == "-h") {
            c.help = true;
            continue;
        }
        if (arg == "--time-trial") {
            r.timeTrial = true;
            continue;
        }
        if (arg == "--snapshot") {
            int frame = 0;
            // Both following arguments must exist: with --snapshot at index 0 the list needs at
            // least 3 entries. A negative frame number is refused.
            if (i + 2 >= args.size() || !ParseNumber(args[i + 1], frame) || frame < 0 || args[i + 2].empty()) {
                parsed.error = "--snapshot needs a race frame number and a file";
                return parsed;
            }
            c.snapshots[frame] = std::filesystem::path(args[i + 2]);
            i += 2;
            continue;
        }
        const Option* option = nullptr;
        for (const Option& o : options)
            if (o.name == arg) option = &o;
        if (option == nullptr) {
            parsed.error = "unknown option " + std::string(arg);
            return parsed;
        }
        // The next argument is taken as the value whatever it looks like, so "--data --car" makes
        // "--car" the data folder.
        if (i + 1 >= args.size() || !option->take(args[i + 1])) {
            parsed.error = std::string(arg) + ": missing or bad value";
            return parsed;
        }
        ++i;
    }
    // Checked after the loop, so --input and --driver are refused in either order.
    if (!c.inputFile.empty()) {
        if (driverGiven) {
            parsed.error = "--input and --driver cannot be combined";
            return parsed;
        }
        r.driver = RaceDriver::Recording;
    }
    return parsed;
}

}  // namespace zb
