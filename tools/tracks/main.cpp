// Track compiler: builds the game's track files from their sources, with a review map, and
// renders the track choice page's previews from built track files.
//   zb_trackc compile SOURCE GAME_NAME OUT.prd OUT.svg    (GAME_NAME as in "Data\data4.prd")
//   zb_trackc map SOURCE OUT.svg                          (a player's own track, as the game reads it)
//   zb_trackc preview TRACK.prd OUT.png
//   zb_trackc road TRACK.prd OUT.svg                      (the road as the menu backdrop draws it)
#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>

#include "track/TrackCompiler.h"
#include "TrackPictures.h"
#include "track/Catalogue.h"
#include "track/CustomTracks.h"

namespace {

// Compile matches GAME_NAME against this exact string: that file is built for demonstration use
// with 4 opponents and skips the catalogue lookup.
constexpr const char* kDemonstrationFile = "Data\\data1.prd";

// Truncates any existing file and throws if the file cannot be opened or the write fails, so main
// reports it and exits with 1.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error("cannot write " + file.string());
}

// Compiling and the fault check both throw on failure, so items are only returned after passing
// both for the given use and opponent count.
std::vector<zb::TTrackItem> CompiledItems(const std::filesystem::path& source, zb::TrackUse use, int opponents) {
    zb::tracks::CompiledTrack compiled = zb::tracks::CompileTrackFile(source, source.string(), use);
    if (!compiled.ok()) throw std::runtime_error(compiled.error);
    const std::string fault = zb::FindTrackFault(compiled.items, use, opponents);
    if (!fault.empty()) throw std::runtime_error(source.string() + ": " + fault);
    return std::move(compiled.items);
}

int Compile(const std::filesystem::path& source, const std::string& gameName, const std::filesystem::path& track,
            const std::filesystem::path& map) {
    zb::Catalogue catalogue;
    zb::BuildTrackCatalogue(catalogue);
    zb::TrackUse use = zb::TrackUse::Demonstration;
    int opponents = 4;
    // Any other GAME_NAME must equal a catalogue entry's FileName character for character,
    // backslashes included; the race opponent count then comes from that entry instead of the
    // default 4.
    if (gameName != kDemonstrationFile) {
        const auto& tracks = catalogue.Tracks;
        const auto entry = std::find_if(tracks.begin(), tracks.end(),
                                        [&](const zb::TTrack& t) { return t.FileName == gameName; });
        if (entry == tracks.end()) throw std::runtime_error(gameName + " belongs to no track of the catalogue");
        use = zb::TrackUse::Race;
        opponents = entry->Opponents;
    }
    // The track file is written before the map, so a failed map write still leaves a fresh track
    // file behind.
    const auto items = CompiledItems(source, use, opponents);
    WriteBytes(track, zb::EncodeTrackItems(items));
    WriteBytes(map, zb::tracks::RenderMapSvg(items));
    return 0;
}

int Map(const std::filesystem::path& source, const std::filesystem::path& map) {
    // Goes through the custom-track loader rather than the compiler, so the map shows the items as
    // that loader produces them, without the catalogue lookup or fault check.
    const zb::CustomTrack track = zb::LoadCustomTrack(source);
    if (!track.error.empty()) throw std::runtime_error(track.error);
    WriteBytes(map, zb::tracks::RenderMapSvg(track.items));
    return 0;
}

// Shared by preview and road, so both render from items decoded from a built track file, and a
// read error carries the file's path.
std::vector<zb::TTrackItem> ReadItems(const std::filesystem::path& track) {
    zb::TrackFileRead read = zb::ReadTrackFile(track);
    if (!read.ok()) throw std::runtime_error(track.string() + ": " + read.error);
    return std::move(read.items);
}

int Preview(const std::filesystem::path& track, const std::filesystem::path& png) {
    zb::tracks::WritePng(png, zb::tracks::RenderPreview(ReadItems(track)));
    return 0;
}

int Road(const std::filesystem::path& track, const std::filesystem::path& svg) {
    WriteBytes(svg, zb::tracks::RenderBackdropRoadSvg(ReadItems(track)));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Each command needs its exact argument count, for example compile needs 6 including the
        // program name; anything else prints usage and returns 2, while a thrown error returns 1.
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "compile" && argc == 6) return Compile(argv[2], argv[3], argv[4], argv[5]);
        if (command == "map" && argc == 4) return Map(argv[2], argv[3]);
        if (command == "preview" && argc == 4) return Preview(argv[2], argv[3]);
        if (command == "road" && argc == 4) return Road(argv[2], argv[3]);
        std::cerr << "usage: zb_trackc compile SOURCE GAME_NAME OUT.prd OUT.svg\n"
                     "       zb_trackc map SOURCE OUT.svg\n"
                     "       zb_trackc preview TRACK.prd OUT.png\n"
                     "       zb_trackc road TRACK.prd OUT.svg\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
