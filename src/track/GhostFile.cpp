/*
 * Maps a ghost's identity to a file under the work folder and loads or saves it there. Loading
 * goes through Read, which treats a missing file as no ghost and reports any other unusable file
 * on notes. Saving takes a lock file shared by all ghosts and re-reads the stored ghost under that
 * lock. It writes only when the new lap is strictly faster.
 */
#include "track/GhostFile.h"

#include <sstream>

#include "platform/FileLock.h"
#include "platform/TextFile.h"

namespace zb {

namespace {

bool FitsFileName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

// Whichever ghost is written, one lock for the folder: saves are rare and short.
std::filesystem::path LockFile(const std::filesystem::path& workDir) { return workDir / kGhostFolder / ".lock"; }

std::optional<GhostLap> Read(const std::filesystem::path& file, const GhostId& id, std::ostream& notes) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    // The read is bounded, so an oversized file is rejected before any decoding.
    const auto bytes = ReadFileBounded(file, kMaxGhostFileBytes);
    if (!bytes) {
        notes << "Ghost " << file.string() << " ignored: it cannot be read, or it is larger than any ghost\n";
        return std::nullopt;
    }
    GhostRead read = DecodeGhost(*bytes, id);
    if (!read.lap) notes << "Ghost " << file.string() << " ignored: " << read.error << "\n";
    return std::move(read.lap);
}

}  // namespace

std::filesystem::path GhostPath(const std::filesystem::path& workDir, const GhostId& id) {
    std::string name = id.trackKey.substr(0, kMaxGhostKeyLength);
    for (char& c : name)
        if (!FitsFileName(c)) c = '_';
    // A leading '_' is added to an empty name or one starting with '.', so the file name never
    // begins with a dot.
    if (name.empty() || name.front() == '.') name.insert(name.begin(), '_');
    // The car number is 1-based in the name: id.car 0 becomes "-car1".
    return workDir / kGhostFolder / (name + "-car" + std::to_string(id.car + 1) + ".ghost");
}

std::optional<GhostLap> LoadGhost(const std::filesystem::path& workDir, const GhostId& id, std::ostream& notes) {
    return Read(GhostPath(workDir, id), id, notes);
}

GhostSave SaveGhostIfFaster(const std::filesystem::path& workDir, const GhostId& id, const GhostLap& lap,
                            std::ostream& notes) {
    const std::filesystem::path file = GhostPath(workDir, id);
    std::error_code error;
    // A failure to create the folder is not reported here. The write below then fails and is noted
    // as Failed.
    std::filesystem::create_directories(file.parent_path(), error);
    const FileLock lock(LockFile(workDir));
    // A file that cannot be used was noted when the race began; it is simply replaced.
    std::ostringstream ignored;
    // Ties keep the saved ghost: a lap replaces it only when strictly faster.
    if (const auto saved = Read(file, id, ignored); saved && saved->lapHundredths <= lap.lapHundredths)
        return GhostSave::KeptFaster;
    // When the lock could not be taken, the write is skipped and the call falls through to Failed.
    if (lock.held() && WriteFileReplacing(file, EncodeGhost(id, lap))) return GhostSave::Saved;
    notes << "Ghost " << file.string() << " could not be saved\n";
    return GhostSave::Failed;
}

}  // namespace zb
