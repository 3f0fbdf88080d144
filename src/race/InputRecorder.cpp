/*
 * Keeps one recording for the whole process. BeginInputRecording creates it empty, each
 * RecordInputFrame adds a frame to it, and SaveInputRecording writes it and then drops it. Calls
 * made outside that span do nothing.
 */
#ifdef ZB_RECORD_INPUT
#include "race/InputRecorder.h"

#include <fstream>
#include <optional>

#include "race/InputRecording.h"
#include "shell/Game.h"

namespace zb {
namespace {

std::optional<InputRecording>& Recording() {
    static std::optional<InputRecording> recording;
    return recording;
}

}  // namespace

// A second call starts over and discards any frames not yet saved.
void BeginInputRecording(Game&) { Recording().emplace(); }

void RecordInputFrame(const Game& game) {
    if (Recording()) Recording()->Append(HeldKeys(game));
}

void SaveInputRecording(Game& game) {
    if (!Recording()) return;
    std::ofstream out(game.WorkPath("race-input.txt"));
    Recording()->Write(out);
    Recording().reset();
}

}  // namespace zb
#endif
