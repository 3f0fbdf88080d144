#pragma once
// Fields of the race screens: results, pause and exit overlays.
namespace zb {

struct RaceScreenFields {};

}  // namespace zb
