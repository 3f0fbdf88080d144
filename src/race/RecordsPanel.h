#pragma once
// A track's record tables drawn on a small plate: the five best race times and the five best
// laps of the race or of the time trial. The track choice shows a narrow one beside the
// preview; the results show a wide one, with the player's rows lit and a new best lap marked.
#include "platform/Canvas.h"
#include "track/Records.h"

namespace zb {

enum class RecordsPanelShape {
    Narrow,  // the two tables one above the other: place, time, name, car
    Wide,    // side by side, with the date
};

// The rows to light, by place (0: none).
struct RecordsHighlight {
    int racePlace = 0;
    int lapPlace = 0;
};

// Draws the panel with its top-left corner at (x, y) and returns its height.
int DrawRecordsPanel(Canvas& canvas, int x, int y, RecordsPanelShape shape, const TrackRecords& records,
                     RaceMode mode, const RecordsHighlight& highlight = {});

// The panel's size for a shape.
int RecordsPanelWidth(RecordsPanelShape shape);
int RecordsPanelHeight(RecordsPanelShape shape);

}  // namespace zb
