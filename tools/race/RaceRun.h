#pragma once
// Runs a parsed zorbeline-race command: reads the input file, races, writes the trace and the
// snapshots, prints the results. Every failure is told on `err` and ends in a non-zero code.
#include <iosfwd>

#include "RaceOptions.h"

namespace zb {

// 0 when the race ran and every file asked for was written; 1 otherwise.
int RunRaceCommand(RaceCommand& command, std::ostream& out, std::ostream& err);

}  // namespace zb
