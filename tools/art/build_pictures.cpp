// Builds the picture containers: renders every picture of the picture table from its SVG
// source (hand-drawn in assets/pictures, or drawn from a template), takes the track previews
// when the track tools made them, and packs "data1.oil" (menus) and "data2.oil" (race).
//
// usage: zb_build_pictures <assets/pictures> <work dir> <Data dir> [<previews dir>]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <map>
#include <string>

#include "OilWriter.h"
#include "PngSize.h"
#include "TemplateArt.h"
#include "shell/PictureTable.h"

namespace fs = std::filesystem;
using namespace zb;

namespace {

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Rasterise(const fs::path& svg, const fs::path& png, int width, int height) {
    const std::string command = "rsvg-convert -w " + std::to_string(width) + " -h " + std::to_string(height) +
                                " -o '" + png.string() + "' '" + svg.string() + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("rsvg-convert failed on " + svg.string());
}

const fs::path* TrackPreview(const PictureSpec& row, const fs::path& previews, fs::path& found) {
    if (previews.empty() || !row.name.starts_with("tr_track")) return nullptr;
    found = previews / (std::string(row.name) + ".png");
    return fs::exists(found) ? &found : nullptr;
}

// A source that marks where the demonstration's road goes gets the road the track tools drew
// from the demonstration track; without the track tools the picture has no road.
fs::path WithTrackRoad(const fs::path& svg, const fs::path& previews, const fs::path& work) {
    static constexpr std::string_view kMarker = "<!-- demonstration road -->";
    std::string text = ReadText(svg);
    const size_t at = text.find(kMarker);
    if (at == std::string::npos || previews.empty()) return svg;
    text.replace(at, kMarker.size(), ReadText(previews / "demonstration_road.svg"));
    const fs::path out = work / svg.filename();
    WriteText(out, text);
    return out;
}

// The source of a picture in one container: a car picture is drawn from the sheet of the car
// type that container shows under that name; every other picture from its own source.
std::string_view SheetName(std::string_view picture, std::string_view CarPictures::*list) {
    for (const CarPictures& car : CarPictureTable())
        if (car.*list == picture) return car.sheet;
    return picture;
}

// Makes the sheet of a picture from the source `sheet` and returns where it lies.
fs::path MakeSheet(const PictureSpec& row, std::string_view sheet, const fs::path& assets, const fs::path& work,
                   const std::map<std::string, art::TemplateUse>& templates, const fs::path& previews) {
    const std::string name(sheet);
    fs::path preview;
    if (const fs::path* found = TrackPreview(row, previews, preview)) {
        const auto size = art::ReadPngSize(*found);
        if (!size || size->width != row.sheetWidth() || size->height != row.sheetHeight())
            throw std::runtime_error(found->string() + " is not a " + std::to_string(row.sheetWidth()) + "x" +
                                     std::to_string(row.sheetHeight()) + " PNG");
        return *found;
    }
    fs::path svg = assets / (name + ".svg");
    const auto use = templates.find(row.name.starts_with("tr_track") ? "tr_track" : name);
    if (use != templates.end()) {
        const auto text = art::TemplateSvg(use->second, row.tileWidth, row.tileHeight, row.tiles);
        if (!text) throw std::runtime_error("unknown template style for " + name);
        svg = work / (name + ".svg");
        WriteText(svg, *text);
    }
    if (!fs::exists(svg)) throw std::runtime_error("no source for picture " + name + " (" + svg.string() + ")");
    svg = WithTrackRoad(svg, previews, work);
    const fs::path png = work / (name + ".png");
    Rasterise(svg, png, row.sheetWidth(), row.sheetHeight());
    return png;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: zb_build_pictures <assets/pictures> <work dir> <Data dir> [<previews dir>]\n";
        return 2;
    }
    try {
        const fs::path assets = argv[1], work = argv[2], data = argv[3];
        const fs::path previews = argc > 4 ? fs::path(argv[4]) : fs::path();
        fs::create_directories(work);
        fs::create_directories(data);
        const auto templates = art::ReadTemplateUses(assets / "templates.txt");
        std::vector<art::OilEntry> menus, race;
        for (const PictureSpec& row : PictureTable()) {
            auto entry = [&](std::string_view sheet) {
                return art::OilEntry{std::string(row.name), MakeSheet(row, sheet, assets, work, templates, previews),
                                     row.tileWidth, row.tileHeight};
            };
            if (row.inMenus()) menus.push_back(entry(SheetName(row.name, &CarPictures::demo)));
            if (row.inRace()) race.push_back(entry(SheetName(row.name, &CarPictures::race)));
        }
        art::WriteOil(data / "data1.oil", menus);
        art::WriteOil(data / "data2.oil", race);
    } catch (const std::exception& e) {
        std::cerr << "zb_build_pictures: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
