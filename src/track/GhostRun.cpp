/*
 * Records the player's laps as ghosts and plays a ghost back against a later lap. GhostRecorder
 * and GhostPlayback both feed each frame's LapProgress to their watch_, and the events it returns
 * drive them. The recorder collects frames and first check-line times while a lap runs, and keeps
 * the fastest completed lap. The playback steps through the ghost's frames from each lap start,
 * and works out the gap at each check line and at the lap's end.
 */
#include "track/GhostRun.h"

#include <cstdio>
#include <cstdlib>

namespace zb {

void GhostRecorder::Observe(const LapProgress& progress, const GhostFrame& car) {
    const LapEvents events = watch_.Observe(progress);
    if (events.lineTouched && *events.lineTouched >= 0 && static_cast<size_t>(*events.lineTouched) < kMaxGhostCheckLines) {
        const auto line = static_cast<size_t>(*events.lineTouched);
        // Splits grow on demand, with new slots filled with kNoSplit. Only the first touch of a
        // line in a lap is kept.
        if (lap_.splits.size() <= line) lap_.splits.resize(line + 1, kNoSplit);
        if (lap_.splits[line] == kNoSplit) lap_.splits[line] = events.lineLapClock;
    }
    // A lap that hit the frame cap is not kept, because its frames stop short of its end.
    if (events.lapCompleted && !tooLong_ && *events.lapCompleted > 0 &&
        (!best_ || *events.lapCompleted < best_->lapHundredths)) {
        lap_.lapHundredths = *events.lapCompleted;
        best_ = std::move(lap_);
    }
    // The reset comes after the best-lap check, so a finished lap is moved out before being
    // cleared. A completion resets the recording for the next lap too.
    if (events.lapStarted || events.lapCompleted) {
        lap_ = GhostLap{};
        tooLong_ = false;
    }
    if (!watch_.lapRunning()) return;
    if (lap_.frames.size() < kMaxGhostFrames)
        lap_.frames.push_back(car);
    else
        tooLong_ = true;
}

std::optional<GhostFrame> GhostPlayback::Observe(const LapProgress& progress) {
    const LapEvents events = watch_.Observe(progress);
    ++gapAge_;
    // With no line touched, the index is set past the end, so the test below fails.
    const auto line = events.lineTouched ? static_cast<size_t>(*events.lineTouched) : ghost_.splits.size();
    if (line < ghost_.splits.size() && ghost_.splits[line] != kNoSplit) {
        // A positive gap means behind the ghost. Example: 1250 on the clock at a line the ghost
        // reached at 1200 gives +50, shown as "+0.50".
        gap_ = events.lineLapClock - ghost_.splits[line];
        gapAge_ = 0;
    }
    if (events.lapCompleted) {
        gap_ = *events.lapCompleted - ghost_.lapHundredths;
        gapAge_ = 0;
    }
    if (events.lapStarted) frame_ = 0;
    if (!watch_.lapRunning() || frame_ >= ghost_.frames.size()) return std::nullopt;
    return ghost_.frames[frame_++];
}

std::optional<int> GhostPlayback::gap() const {
    // The gap is shown for kGapShownFrames frames after it was last set.
    if (!gap_ || gapAge_ >= kGapShownFrames) return std::nullopt;
    return gap_;
}

std::string GapText(int hundredths) {
    const int size = std::abs(hundredths);
    const char sign = hundredths < 0 ? '-' : '+';
    char text[32];
    // Example: 12345 hundredths gives "+2:03.45", and -250 gives "-2.50".
    if (size >= 6000)
        std::snprintf(text, sizeof text, "%c%d:%02d.%02d", sign, size / 6000, size / 100 % 60, size % 100);
    else
        std::snprintf(text, sizeof text, "%c%d.%02d", sign, size / 100, size % 100);
    return text;
}

}  // namespace zb
