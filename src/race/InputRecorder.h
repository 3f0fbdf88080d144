#pragma once
// Developer builds (ZB_RECORD_INPUT) keep the keys the player holds in every race frame and
// write them, when the race is torn down, to "race-input.txt" in the working directory, in the
// format zorbeline-race replays. Other builds record nothing.
namespace zb {

struct Game;

#ifdef ZB_RECORD_INPUT
void BeginInputRecording(Game& game);
void RecordInputFrame(const Game& game);
void SaveInputRecording(Game& game);
#else
inline void BeginInputRecording(Game&) {}
inline void RecordInputFrame(const Game&) {}
inline void SaveInputRecording(Game&) {}
#endif

}  // namespace zb
