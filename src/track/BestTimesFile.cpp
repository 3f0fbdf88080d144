/*
 * Converts between a map of track keys to hundredths and "key = time" lines. A save takes a lock
 * file beside the target, reloads it, merges the new time and writes the whole map back.
 */
#include "track/BestTimesFile.h"

#include <algorithm>

#include "platform/FileLock.h"
#include "platform/TextFile.h"
#include "track/Records.h"

namespace zb {
namespace {

constexpr std::string_view kSeparator = " = ";
// A track a line, and no more tracks than a folder of sources could ever list.
constexpr LineLimits kLimits{.maxLines = 1024, .maxLineLength = 300};
constexpr size_t kMaxKeyLength = 255;

bool UsableKey(std::string_view key) {
    // A key must be 1 to 255 characters with no control character (below 0x20, or 0x7f), so no
    // line break inside a key can split its line.
    return !key.empty() && key.size() <= kMaxKeyLength &&
           std::none_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace

std::vector<std::string> BestTimesLines(const BestTimes& times) {
    std::vector<std::string> lines;
    for (const auto& [key, hundredths] : times)
        if (UsableKey(key)) lines.push_back(key + std::string(kSeparator) + RecordTimeText(hundredths));
    return lines;
}

BestTimes ParseBestTimes(const std::vector<std::string>& lines) {
    BestTimes times;
    for (std::string_view line : lines) {
        // The key is a file name and may hold the separator itself: the time follows the last one.
        const size_t at = line.rfind(kSeparator);
        if (at == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, at);
        const auto time = ParseRecordTime(line.substr(at + kSeparator.size()));
        if (!UsableKey(key) || !time || *time > kMaxRecordHundredths) continue;
        const auto [entry, added] = times.emplace(std::string(key), *time);
        // A key listed twice keeps the faster of its two times.
        if (!added) entry->second = std::min(entry->second, *time);
    }
    return times;
}

BestTimes LoadBestTimes(const std::filesystem::path& file) {
    const auto lines = ReadLines(file, kLimits);
    return lines ? ParseBestTimes(*lines) : BestTimes{};
}

bool SaveBestTime(const std::filesystem::path& file, std::string_view trackKey, int hundredths) {
    if (!UsableKey(trackKey) || hundredths < 0 || hundredths > kMaxRecordHundredths) return false;
    const FileLock lock(file.string() + ".lock");
    BestTimes times = LoadBestTimes(file);
    const auto [entry, added] = times.emplace(std::string(trackKey), hundredths);
    // An equal or faster stored time leaves nothing to write and counts as success.
    if (!added && entry->second <= hundredths) return true;
    entry->second = hundredths;
    // When lock.held() is false, nothing is written and false is returned.
    return lock.held() && WriteLinesReplacing(file, BestTimesLines(times));
}

}  // namespace zb
