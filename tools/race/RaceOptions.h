#pragma once
// The command line of zorbeline-race.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "race/HeadlessRace.h"

namespace zb {

struct RaceCommand {
    HeadlessRaceOptions race;                 // dataRoot left empty unless --data is given
    std::filesystem::path inputFile;          // --input: read into race.recording by the caller
    std::filesystem::path traceFile;          // --trace
    std::map<int, std::filesystem::path> snapshots;  // --snapshot N FILE, by race frame
    bool help = false;
};

struct ParsedCommand {
    RaceCommand command;
    std::string error;  // empty when the line was understood
};

ParsedCommand ParseRaceCommand(const std::vector<std::string_view>& args);

extern const char* const kRaceUsage;

}  // namespace zb
