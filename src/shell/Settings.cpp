#include "shell/Settings.h"

#include <charconv>
#include <optional>
#include <vector>

#include "platform/TextFile.h"
#include "shell/Codec.h"
#include "shell/Game.h"

namespace zb {

namespace {

constexpr char kFiller = '%';
constexpr int kSettingsLines = 25;
constexpr int kProgressLines = 80;
constexpr int kFirstTimeLine = 6;  // 1-based; three lines per track slot
// The longest valid line is a 12-character name, 24 letters once coded; a line far longer is
// damaged and reads as a missing value, whatever its size on disk.
constexpr size_t kMaxLineLength = 1024;

// The coded "true" comes back with a NUL byte in front (4 characters are not a multiple of 5).
const std::string kDecodedTrue = std::string(1, '\0') + "true";

std::string EncodeSwitch(bool on) { return EncodeLine(on ? "true" : "false"); }

std::string Line(const std::vector<std::string>& lines, int number) {
    return number <= static_cast<int>(lines.size()) ? lines[number - 1] : std::string();
}

// A whole decimal integer (optional minus sign) inside [lo, hi]; anything else is no value.
std::optional<int> ParseInRange(const std::string& text, int lo, int hi) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
    return value;
}

bool Report(Game& game, std::string_view fileName, bool ok) {
    if (!ok) game.window().messageBox("Cannot write the file \"" + std::string(fileName) + "\". It was left unchanged.");
    return ok;
}

}  // namespace

std::string StripFiller(std::string text) {
    while (!text.empty() && text.back() == kFiller) text.pop_back();
    return text;
}

std::string EncodeValue(std::string_view text) {
    std::string padded(text);
    while (padded.size() % 5 != 0) padded += kFiller;
    return EncodeLine(padded);
}

std::string DecodeValue(std::string_view line) { return StripFiller(DecodeLine(line)); }

bool SaveSettings(Game& game) {
    // The player's own trailing "%" cannot survive the filler; drop them from the values too.
    game.AddText = StripFiller(game.AddText);
    game.PlayerName = StripFiller(game.PlayerName);

    std::vector<std::string> lines;
    lines.reserve(kSettingsLines);
    lines.push_back(EncodeSwitch(game.FullScreen));
    lines.push_back(EncodeSwitch(game.MusicOn));
    lines.push_back(EncodeSwitch(game.SoundOn));
    lines.push_back(EncodeValue(game.AddText));
    lines.push_back(EncodeValue(game.PlayerName));
    for (const auto& row : game.ScoreTable) {
        lines.push_back(EncodeValue(row.Name));
        lines.push_back(EncodeValue(row.Score));
    }
    return Report(game, kSettingsFile, WriteLinesReplacing(game.WorkPath(kSettingsFile), lines));
}

bool SaveProgress(Game& game) {
    std::vector<std::string> lines;
    lines.reserve(kProgressLines);
    for (int value : {game.Score, game.TracksUnlocked, game.CarsUnlocked, game.TargetScore, game.UnlockStage})
        lines.push_back(EncodeValue(std::to_string(value)));
    for (const auto& track : game.catalogue.Tracks) {
        lines.push_back(EncodeValue(std::to_string(track.BestTime.Hundredths)));
        lines.push_back(EncodeValue(std::to_string(track.BestTime.Seconds)));
        lines.push_back(EncodeValue(std::to_string(track.BestTime.Minutes)));
    }
    return Report(game, kProgressFile, WriteLinesReplacing(game.WorkPath(kProgressFile), lines));
}

void LoadSettings(Game& game) {
    const auto lines = ReadLines(game.WorkPath(kSettingsFile), LineLimits{kSettingsLines, kMaxLineLength});
    if (!lines) return;

    // Only a genuine coded "true" turns full screen on: a damaged or short file keeps the window.
    if (DecodeLine(Line(*lines, 1)) == kDecodedTrue) {
        game.FullScreen = true;
        game.FullScreenApplied = true;
        game.window().setFullScreen(true);
    }
    if (DecodeLine(Line(*lines, 2)) == "false") game.MusicOn = false;
    if (DecodeLine(Line(*lines, 3)) == "false") game.SoundOn = false;
    game.AddText = DecodeValue(Line(*lines, 4));
    game.PlayerName = DecodeValue(Line(*lines, 5));
    for (int i = 0; i < static_cast<int>(game.ScoreTable.size()); ++i) {
        auto& row = game.ScoreTable[i];
        if (auto name = DecodeValue(Line(*lines, 6 + 2 * i)); !name.empty()) row.Name = std::move(name);
        if (auto score = DecodeValue(Line(*lines, 7 + 2 * i)); !score.empty()) row.Score = std::move(score);
    }
}

void LoadProgress(Game& game) {
    const auto lines = ReadLines(game.WorkPath(kProgressFile), LineLimits{kProgressLines, kMaxLineLength});
    if (!lines) return;

    auto number = [&](int line, int lo, int hi) { return ParseInRange(DecodeValue(Line(*lines, line)), lo, hi); };
    // A value that is missing, not a number or out of its range keeps the start value.
    auto load = [&](int& field, int line, int lo, int hi) {
        if (auto v = number(line, lo, hi)) field = *v;
    };
    load(game.Score, 1, 0, Game::kMaxScore);
    load(game.TracksUnlocked, 2, 3, 12);
    load(game.CarsUnlocked, 3, 2, kCarSlots);
    load(game.TargetScore, 4, 300, Game::kMaxScore);
    load(game.UnlockStage, 5, 0, 8);

    // A best time is taken only whole: a half-damaged time could claim a record never driven.
    for (int k = 0; k < kTrackSlots; ++k) {
        const int first = kFirstTimeLine + 3 * k;
        const auto hundredths = number(first, 0, 99);
        const auto seconds = number(first + 1, 0, 59);
        const auto minutes = number(first + 2, 0, kNoTimeMinutes);
        if (hundredths && seconds && minutes)
            game.catalogue.Tracks[k].BestTime = TRaceTime{*hundredths, *seconds, *minutes};
    }
}

}  // namespace zb
