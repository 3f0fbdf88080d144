// zorbeline-race: runs one race of the game with no window and no sound and prints the results.
//
// Options: see kRaceUsage (RaceOptions.cpp) or the README.
#include <iostream>
#include <string_view>
#include <vector>

#include "RaceOptions.h"
#include "RaceRun.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    zb::ParsedCommand parsed = zb::ParseRaceCommand(args);
    if (!parsed.error.empty()) {
        std::cerr << "zorbeline-race: " << parsed.error << "\n" << zb::kRaceUsage;
        return 2;
    }
    if (parsed.command.help) {
        std::cout << zb::kRaceUsage;
        return 0;
    }
    return zb::RunRaceCommand(parsed.command, std::cout, std::cerr);
}
