/*
 * Writes record tables as a line-based text file and reads them back. Times go through
 * RecordTimeText and ParseRecordTime. Each parsed line is split into time, car, date and name and
 * inserted through RecordTable::Insert, which keeps a table sorted and cut to kRecordsKept. Text
 * fields are tidied on insert.
 */
#include "track/Records.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace zb {

namespace {

// The file's names of the four tables, in TrackRecords::Slot order.
constexpr std::array<std::string_view, 4> kTableNames = {"race", "race lap", "trial", "trial lap"};
// Fields are split on the first three occurrences of this, so only the last field, the name, can
// hold it without breaking the split.
constexpr std::string_view kSeparator = " | ";

// Covers ASCII control codes below 0x20 and DEL; bytes of 0x80 and above pass as text.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// A text as the file can hold it: no control characters, no separator inside a car name, cut
// to length.
std::string Tidy(std::string_view text, bool separatorAllowed) {
    std::string tidy;
    // The text is cut to kRecordTextLength bytes before replacing, and each character maps to one,
    // so "a\tb" becomes "a b".
    for (char c : text.substr(0, kRecordTextLength)) tidy += IsControl(c) || (!separatorAllowed && c == '|') ? ' ' : c;
    return tidy;
}

RecordEntry Tidied(RecordEntry entry) {
    // The name may keep '|' because the parser takes the name as the rest of the line; car and
    // date lose it.
    entry.name = Tidy(entry.name, true);
    entry.car = Tidy(entry.car, false);
    entry.date = Tidy(entry.date, false);
    return entry;
}

// Accepts digits only, within a length range; signs, spaces and an empty text are refused. Callers
// allow at most four digits, so value stays below 10000.
std::optional<int> Number(std::string_view digits, size_t minDigits, size_t maxDigits) {
    if (digits.size() < minDigits || digits.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Checks the shape only: four digits, '-', two digits, '-', two digits; any digit values pass.
bool IsDate(std::string_view text) {
    return text.size() == 10 && Number(text.substr(0, 4), 4, 4) && text[4] == '-' && Number(text.substr(5, 2), 2, 2) &&
           text[7] == '-' && Number(text.substr(8, 2), 2, 2);
}

// "time | car | date | name"; the name is the rest of the line, whatever it holds.
std::optional<RecordEntry> ParseEntry(std::string_view value) {
    std::array<std::string_view, 3> fields;
    for (auto& field : fields) {
        const size_t end = value.find(kSeparator);
        // A value with fewer than three separators is no entry.
        if (end == std::string_view::npos) return std::nullopt;
        field = value.substr(0, end);
        value.remove_prefix(end + kSeparator.size());
    }
    RecordEntry entry;
    const auto time = ParseRecordTime(fields[0]);
    // The car must not be empty, while the name may be; both are limited to kRecordTextLength and
    // must hold no control characters.
    if (!time || fields[1].empty() || !IsDate(fields[2]) || value.size() > kRecordTextLength) return std::nullopt;
    if (std::any_of(value.begin(), value.end(), IsControl) || fields[1].size() > kRecordTextLength ||
        std::any_of(fields[1].begin(), fields[1].end(), IsControl))
        return std::nullopt;
    entry.hundredths = *time;
    entry.car = fields[1];
    entry.date = fields[2];
    entry.name = value;
    return entry;
}

std::optional<size_t> TableSlot(std::string_view name) {
    // A table name outside the four in kTableNames gives no slot, and the caller drops the line.
    const auto at = std::find(kTableNames.begin(), kTableNames.end(), name);
    if (at == kTableNames.end()) return std::nullopt;
    return static_cast<size_t>(at - kTableNames.begin());
}

// Strips spaces and tabs at both ends and a carriage return at the end, so lines with CRLF endings
// read the same.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string RecordTimeText(int hundredths) {
    char text[32];
    // For example 6342 hundredths gives "1:03:42"; minutes are not padded, so 60000 or more gives
    // three minute digits.
    std::snprintf(text, sizeof text, "%d:%02d:%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

std::optional<int> ParseRecordTime(std::string_view text) {
    const size_t first = text.find(':');
    // second stays npos when there is no first colon, so one missing colon or two both fail in the
    // next test.
    const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto minutes = Number(text.substr(0, first), 1, 3);
    // Seconds and hundredths need exactly two digits and minutes one to three, as RecordTimeText
    // writes them; two digits cannot pass 99, so only seconds need a range check.
    const auto seconds = Number(text.substr(first + 1, second - first - 1), 2, 2);
    const auto hundredths = Number(text.substr(second + 1), 2, 2);
    if (!minutes || !seconds || !hundredths || *seconds > 59) return std::nullopt;
    return (*minutes * 60 + *seconds) * 100 + *hundredths;
}

int RecordTable::Insert(RecordEntry entry) {
    // Negative times and times past 999:59:99 are never placed.
    if (entry.hundredths < 0 || entry.hundredths > kMaxRecordHundredths) return 0;
    // upper_bound finds the first entry strictly slower, so an equal time goes after existing
    // ones: inserting 5000 into 4900, 5000, 5100 gives place 3.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.hundredths,
                                     [](int time, const RecordEntry& e) { return time < e.hundredths; });
    const size_t place = static_cast<size_t>(at - entries_.begin());
    // A full table only changes for a time strictly faster than its fifth, because an equal time
    // would land at index 5 and is refused here.
    if (place >= kRecordsKept) return 0;
    entries_.insert(at, Tidied(std::move(entry)));
    // Inserting into a full table pushes the sixth entry out.
    if (entries_.size() > kRecordsKept) entries_.pop_back();
    return static_cast<int>(place) + 1;
}

std::string RecordKey(std::string_view trackFileName) {
    // Both slash kinds count as folder separators, so "tracks\data4.prd" and "tracks/data4.prd"
    // both give "data4.prd".
    const size_t slash = trackFileName.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? trackFileName : trackFileName.substr(slash + 1));
}

std::vector<std::string> RecordsFileLines(const RecordBook& book) {
    std::vector<std::string> lines = {
        "; Zorbeline records: the five best race times and lap times of each track, for races and time trials.",
        "; One record a line: table = time | car | date | name"};
    for (const auto& [key, records] : book) {
        // Tracks whose four tables are all empty get no section.
        if (std::all_of(records.tables.begin(), records.tables.end(), [](const RecordTable& t) { return t.empty(); }))
            continue;
        // Each section lists its tables in slot order, best first, each line in the parser's
        // "table = time | car | date | name" shape.
        lines.push_back("");
        lines.push_back("[" + key + "]");
        for (size_t slot = 0; slot < kTableNames.size(); ++slot)
            for (const RecordEntry& e : records.tables[slot].entries())
                lines.push_back(std::string(kTableNames[slot]) + " = " + RecordTimeText(e.hundredths) + std::string(kSeparator) +
                                e.car + std::string(kSeparator) + e.date + std::string(kSeparator) + e.name);
    }
    return lines;
}

RecordBook ParseRecords(const std::vector<std::string>& lines) {
    RecordBook book;
    // Until the first valid header there is no section, so entries before it are dropped.
    TrackRecords* track = nullptr;
    for (const std::string& raw : lines) {
        const std::string_view line = Trimmed(raw);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            // A header such as "[]" or one without its closing bracket clears the section,
            // dropping lines until the next good header. A section name seen twice keeps filling
            // the same book entry.
            track = line.size() > 2 && line.back() == ']' ? &book[std::string(line.substr(1, line.size() - 2))] : nullptr;
            continue;
        }
        const size_t equals = line.find('=');
        if (track == nullptr || equals == std::string_view::npos) continue;
        const auto slot = TableSlot(Trimmed(line.substr(0, equals)));
        // The name's own spaces count: only the one space after "=" is the file's.
        std::string_view value = std::string_view(raw).substr(raw.find('=') + 1);
        if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        // Trailing spaces stay as part of the name; only a carriage return left by a CRLF ending
        // is cut.
        if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
        const auto entry = slot ? ParseEntry(value) : std::nullopt;
        // Insert keeps the best five per table, and equal times stay in file order.
        if (entry) track->tables[*slot].Insert(*entry);
    }
    return book;
}

}  // namespace zb
