/*
 * Parses the song text format into an XmModule line by line: each line loses everything from its
 * first '#', its first word picks a statement, and any first word that is not a keyword is taken
 * as a channel line of the current pattern. Parser keeps the module being built plus side tables:
 * drum letters, pattern names mapped to indices, the order as names, and the rows each channel has
 * filled in the current pattern. A pattern's fill is checked when the next pattern starts or the
 * text ends. Order names become indices only after all lines are read, so the order may name
 * patterns defined below it.
 */
#include "SongText.h"

#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "Instruments.h"

namespace zb::audio {
namespace {

// What a drum letter plays: an instrument number and a note, where 49 is C4 under Note's numbering
// (4 * 12 + 0 + 1).
struct Drum {
    int instrument = 0;
    int note = 49;
};

class Parser {
public:
    XmModule Parse(const std::string& text) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            // Counted before the statement runs, so Fail reports the 1-based line being parsed.
            ++lineNumber_;
            const auto hash = line.find('#');
            if (hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::string key;
            // Blank and comment-only lines give no key and are skipped; the whole line goes along
            // because a channel line is split at its colon.
            if (words >> key) Statement(key, words, line);
        }
        // The last pattern has no following pattern statement to check its channels, so it is
        // checked here.
        FinishPattern();
        // Resolved only after all lines, so an order line may come before the patterns it names.
        ResolveOrder();
        return std::move(module_);
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("line " + std::to_string(lineNumber_) + ": " + what);
    }

    int Number(std::istringstream& words, const char* what) {
        int v = 0;
        if (!(words >> v)) Fail(std::string("expected ") + what);
        return v;
    }

    void Statement(const std::string& key, std::istringstream& words, const std::string& line) {
        if (key == "title") {
            // The title is the rest of the line after leading whitespace, so it may contain
            // spaces.
            std::getline(words >> std::ws, module_.name);
        } else if (key == "speed") {
            module_.speed = Number(words, "ticks per row");
        } else if (key == "bpm") {
            module_.bpm = Number(words, "beats per minute");
        } else if (key == "channels") {
            module_.channels = Number(words, "a channel count");
        } else if (key == "instrument") {
            Instrument(words);
        } else if (key == "drum") {
            std::string letter;
            words >> letter;
            Drum d;
            d.instrument = Number(words, "an instrument number");
            std::string note;
            if (words >> note) d.note = Note(note);
            // A repeated letter replaces the earlier drum.
            drums_[letter] = d;
        } else if (key == "order") {
            std::string name;
            while (words >> name) orderNames_.push_back(name);
        } else if (key == "pattern") {
            // The previous pattern is checked first; the index is taken before push_back, so it
            // equals the new pattern's position, and a repeated name points to the newest pattern.
            FinishPattern();
            std::string name;
            words >> name;
            patternNames_[name] = static_cast<int>(module_.patterns.size());
            XmPattern p;
            p.rows = Number(words, "a row count");
            // The cell count uses the channel count set so far, so "channels" must come before the
            // patterns.
            p.cells.assign(static_cast<size_t>(p.rows * module_.channels), XmCell{});
            module_.patterns.push_back(std::move(p));
            // Every channel starts again at row 0 of the new pattern.
            filled_.assign(static_cast<size_t>(module_.channels), 0);
        } else {
            ChannelLine(key, line);
        }
    }

    void Instrument(std::istringstream& words) {
        const int number = Number(words, "an instrument number");
        std::string recipe;
        words >> recipe;
        auto instrument = MakeInstrument(recipe);
        if (!instrument) Fail("unknown instrument " + recipe);
        int volume = 64;
        // When the line ends after the recipe, volume stays 64.
        words >> volume;
        instrument->sample.volume = volume;
        // Instruments are appended, so numbers must run 1, 2, 3 in order to match their positions;
        // an unknown recipe is reported before a wrong number.
        if (number != static_cast<int>(module_.instruments.size()) + 1) Fail("instruments must be numbered 1, 2, 3 ...");
        module_.instruments.push_back(std::move(*instrument));
    }

    // A letter, an optional '#' or 'b', then one octave digit 0 to 7; the result is octave * 12 +
    // semitone + 1, so "F#3" gives 43, "B7" gives 96 and "Cb0" gives 0, which the range check
    // rejects.
    int Note(const std::string& token) const {
        static const std::map<char, int> kSteps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                   {'G', 7}, {'A', 9}, {'B', 11}};
        // An empty token looks up ' ', which is not in the table, so token[0] is never read.
        const auto step = kSteps.find(token.empty() ? ' ' : token[0]);
        if (step == kSteps.end()) Fail("not a note: " + token);
        size_t at = 1;
        int semitone = step->second;
        if (at < token.size() && (token[at] == '#' || token[at] == 'b')) semitone += token[at++] == '#' ? 1 : -1;
        // Exactly one character must remain after the letter and accidental; when none remains the
        // first test fails before token[at] is read.
        if (at + 1 != token.size() || token[at] < '0' || token[at] > '7') Fail("not a note: " + token);
        const int note = (token[at] - '0') * 12 + semitone + 1;
        if (note < 1 || note > 96) Fail("note out of range: " + token);
        return note;
    }

    // "3 1 16 40: tokens" or "5 drums 2: tokens".
    void ChannelLine(const std::string& first, const std::string& line) {
        if (module_.patterns.empty()) Fail("a channel line outside a pattern");
        const auto colon = line.find(':');
        if (colon == std::string::npos) Fail("unknown statement " + first);
        // The header before the colon holds the channel (1-based, made 0-based), an instrument
        // number or "drums", rows a token, and an optional volume where 0 means none.
        std::istringstream head(line.substr(0, colon));
        const int channel = Number(head, "a channel") - 1;
        std::string instrumentWord;
        head >> instrumentWord;
        const int rowsPerToken = Number(head, "rows a token");
        int volume = 0;
        head >> volume;
        if (channel < 0 || channel >= module_.channels) Fail("no such channel");
        if (rowsPerToken < 1) Fail("rows a token must be at least 1");
        const bool drums = instrumentWord == "drums";
        const int instrument = drums ? 0 : std::stoi(instrumentWord);
        if (!drums && (instrument < 1 || instrument > static_cast<int>(module_.instruments.size())))
            Fail("no such instrument " + instrumentWord);

        XmPattern& p = module_.patterns.back();
        std::istringstream tokens(line.substr(colon + 1));
        std::string token;
        // Each token moves the channel on by rowsPerToken rows, leaving the rows between empty;
        // e.g. 16 rows a token puts four tokens on rows 0, 16, 32 and 48 of a 64-row pattern.
        // filled_ survives across lines, so one channel may continue over several lines.
        while (tokens >> token) {
            int& row = filled_[static_cast<size_t>(channel)];
            if (row + rowsPerToken > p.rows) Fail("channel " + std::to_string(channel + 1) + " runs past the pattern");
            // Cells are stored row by row: row * channels + channel.
            XmCell& cell = p.cells[static_cast<size_t>(row * module_.channels + channel)];
            if (token == "^") {
                cell.note = kKeyOff;
            } else if (token != ".") {
                if (drums) {
                    const auto d = drums_.find(token);
                    if (d == drums_.end()) Fail("unknown drum " + token);
                    cell.note = static_cast<uint8_t>(d->second.note);
                    cell.instrument = static_cast<uint8_t>(d->second.instrument);
                } else {
                    cell.note = static_cast<uint8_t>(Note(token));
                    cell.instrument = static_cast<uint8_t>(instrument);
                }
                // Only cells that start a note get a volume; e.g. 40 becomes 0x10 + 40 = 0x38, and
                // values above 64 are held at 64.
                if (volume > 0) cell.volume = static_cast<uint8_t>(0x10 + std::min(volume, 64));
            }
            row += rowsPerToken;
        }
    }

    // A channel left at 0 stays silent and is allowed; one that is partly filled fails.
    void FinishPattern() {
        if (module_.patterns.empty()) return;
        const XmPattern& p = module_.patterns.back();
        for (size_t c = 0; c < filled_.size(); ++c)
            if (filled_[c] != 0 && filled_[c] != p.rows)
                Fail("channel " + std::to_string(c + 1) + " fills " + std::to_string(filled_[c]) + " of " +
                     std::to_string(p.rows) + " rows of the pattern before this line");
    }

    void ResolveOrder() {
        if (orderNames_.empty()) Fail("no order");
        for (const std::string& name : orderNames_) {
            const auto p = patternNames_.find(name);
            if (p == patternNames_.end()) Fail("the order names a missing pattern " + name);
            module_.order.push_back(static_cast<uint8_t>(p->second));
        }
    }

    XmModule module_;
    int lineNumber_ = 0;
    std::map<std::string, Drum> drums_;
    std::map<std::string, int> patternNames_;
    std::vector<std::string> orderNames_;
    // The next free row of each channel in the current pattern.
    std::vector<int> filled_;
};

}  // namespace

XmModule ParseSong(const std::string& text) { return Parser().Parse(text); }

// A tick lasts 2.5 / bpm seconds and a row lasts speed ticks; every order entry counts, so a
// repeated pattern counts each time, e.g. 64 rows at speed 6 and bpm 125 give 64 * 6 * 2.5 / 125 =
// 7.68 s.
double SongSeconds(const XmModule& module) {
    double rows = 0;
    for (uint8_t p : module.order) rows += module.patterns[p].rows;
    return rows * module.speed * 2.5 / module.bpm;
}

}  // namespace zb::audio
