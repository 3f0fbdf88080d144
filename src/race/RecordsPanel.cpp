/*
 * Draws a track's record plate: a border colour with a darker plate inset 2 pixels, a title, then
 * the race table and the lap table. Narrow places the tables one above the other, and wide places
 * them side by side with a date column. The size functions use the same constants as the drawing,
 * so a caller can reserve the plate's room before drawing it.
 */
#include "race/RecordsPanel.h"

#include <string>

#include "race/RaceClock.h"
#include "track/RaceTimes.h"

namespace zb {

namespace {

const FontSpec kTitleFont{"Arial Black", 10, {240, 180, 41, 255}};
const FontSpec kHeadFont{"Arial Black", 8, {191, 205, 220, 255}};
const FontSpec kRowFont{"Arial", 8, {235, 240, 245, 255}};
const FontSpec kLitRowFont{"Arial Black", 8, {255, 224, 138, 255}};
const FontSpec kMarkFont{"Arial Black", 8, {255, 120, 100, 255}};
constexpr Colour kPlate{11, 17, 24, 205};
constexpr Colour kBorder{240, 180, 41, 255};
constexpr Colour kLitRow{240, 180, 41, 60};

constexpr int kPadding = 8;
constexpr int kRowHeight = 14;
constexpr int kTitleHeight = 18;
constexpr int kHeadHeight = 15;
constexpr int kTableGap = 6;
constexpr int kColumnGap = 16;

// Where each field of a row starts, from the table's left edge; a field may fill the room up
// to the next one. A negative start leaves the field out.
struct Columns {
    // width is the table's own width. It bounds the last field and places the right-aligned
    // new-best mark.
    int time, name, car, date, width;
};

constexpr Columns kNarrowColumns{14, 62, 122, -1, 172};
constexpr Columns kWideColumns{14, 64, 140, 192, 250};

struct Shape {
    Columns columns;
    bool sideBySide;
};

Shape ShapeOf(RecordsPanelShape shape) {
    return shape == RecordsPanelShape::Wide ? Shape{kWideColumns, true} : Shape{kNarrowColumns, false};
}

// A header line plus one row per kept record. With five rows that is 15 + 5 × 14 = 85.
int TableHeight() { return kHeadHeight + static_cast<int>(kRecordsKept) * kRowHeight; }

// The text cut to fit the width, with a full stop where it was cut.
std::string Fitted(Canvas& canvas, const FontSpec& font, std::string text, int width) {
    if (width <= 0 || canvas.textWidth(font, text) <= width) return text;
    while (!text.empty() && canvas.textWidth(font, text + ".") > width) text.pop_back();
    return text + ".";
}

// litPlace counts from 1, so 0 lights no row. Places without an entry show an empty time.
void DrawTable(Canvas& canvas, int left, int top, const Columns& c, const char* title, const RecordTable& table,
               int litPlace, bool newBest) {
    canvas.drawText(kHeadFont, left, top, title);
    if (newBest) {
        const char* mark = "NEW BEST LAP!";
        canvas.drawText(kMarkFont, left + c.width - canvas.textWidth(kMarkFont, mark), top, mark);
    }
    const auto& entries = table.entries();
    for (size_t i = 0; i < kRecordsKept; ++i) {
        const int y = top + kHeadHeight + static_cast<int>(i) * kRowHeight;
        const bool lit = static_cast<int>(i) + 1 == litPlace;
        if (lit) canvas.fillRect(left - 3, y - 1, c.width + 6, kRowHeight, kLitRow);
        const FontSpec& font = lit ? kLitRowFont : kRowFont;
        canvas.drawText(font, left, y, std::to_string(i + 1));
        if (i >= entries.size()) {
            canvas.drawText(font, left + c.time, y, "-:--:--");
            continue;
        }
        const RecordEntry& e = entries[i];
        // A field ends where the next present field starts, less 4 pixels. For a narrow name, 122
        // − 62 − 4 gives 56 pixels; for a wide car, 192 − 140 − 4 gives 48.
        const int nameEnd = c.car >= 0 ? c.car : c.width;
        const int carEnd = c.date >= 0 ? c.date : c.width;
        canvas.drawText(font, left + c.time, y, FormatRaceTime(RaceTimeOf(e.hundredths)));
        canvas.drawText(font, left + c.name, y, Fitted(canvas, font, e.name.empty() ? "-" : e.name, nameEnd - c.name - 4));
        if (c.car >= 0) canvas.drawText(font, left + c.car, y, Fitted(canvas, font, e.car, carEnd - c.car - 4));
        if (c.date >= 0) canvas.drawText(font, left + c.date, y, e.date);
    }
}

}  // namespace

// Wide: 2 × 8 + 2 × 250 + 16 = 532. Narrow: 2 × 8 + 172 = 188.
int RecordsPanelWidth(RecordsPanelShape shape) {
    const Shape s = ShapeOf(shape);
    return 2 * kPadding + (s.sideBySide ? 2 * s.columns.width + kColumnGap : s.columns.width);
}

// With five-row tables, wide is 16 + 18 + 85 = 119 and narrow is 16 + 18 + 2 × 85 + 6 = 210.
int RecordsPanelHeight(RecordsPanelShape shape) {
    const Shape s = ShapeOf(shape);
    return 2 * kPadding + kTitleHeight + (s.sideBySide ? TableHeight() : 2 * TableHeight() + kTableGap);
}

int DrawRecordsPanel(Canvas& canvas, int x, int y, RecordsPanelShape shape, const TrackRecords& records, RaceMode mode,
                     const RecordsHighlight& highlight) {
    const Shape s = ShapeOf(shape);
    const int width = RecordsPanelWidth(shape), height = RecordsPanelHeight(shape);
    canvas.fillRect(x, y, width, height, kBorder);
    canvas.fillRect(x + 2, y + 2, width - 4, height - 4, kPlate);
    // The title sits 2 pixels above the padding line.
    canvas.drawText(kTitleFont, x + kPadding, y + kPadding - 2, mode == RaceMode::TimeTrial ? "TIME TRIAL RECORDS" : "RECORDS");
    const int left = x + kPadding, top = y + kPadding + kTitleHeight;
    const int lapLeft = s.sideBySide ? left + s.columns.width + kColumnGap : left;
    const int lapTop = s.sideBySide ? top : top + TableHeight() + kTableGap;
    DrawTable(canvas, left, top, s.columns, "RACE", records.Table(mode, RecordKind::RaceTime), highlight.racePlace, false);
    // The new-best mark is drawn only when the player's lap took first place.
    DrawTable(canvas, lapLeft, lapTop, s.columns, "LAP", records.Table(mode, RecordKind::LapTime), highlight.lapPlace,
              highlight.lapPlace == 1);
    return height;
}

}  // namespace zb
