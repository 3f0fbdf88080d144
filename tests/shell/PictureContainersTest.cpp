// Checks the built picture containers against the game's picture table: every picture the
// game asks for is in the right container, with the right tile size and tile count, and
// every tile shows something.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "shell/PictureTable.h"

namespace zb {
namespace {

struct IndexLine {
    std::string file;
    int tileWidth = 0, tileHeight = 0;
};

class Container {
public:
    explicit Container(const std::string& path) {
        int error = 0;
        zip_ = zip_open(path.c_str(), ZIP_RDONLY, &error);
    }
    ~Container() {
        if (zip_) zip_close(zip_);
    }
    bool open() const { return zip_ != nullptr; }

    std::optional<std::string> Read(const std::string& name) const {
        zip_stat_t st;
        if (zip_stat(zip_, name.c_str(), 0, &st) != 0) return std::nullopt;
        zip_file_t* file = zip_fopen(zip_, name.c_str(), 0);
        if (!file) return std::nullopt;
        std::string bytes(st.size, '\0');
        const auto got = zip_fread(file, bytes.data(), st.size);
        zip_fclose(file);
        if (got != static_cast<zip_int64_t>(st.size)) return std::nullopt;
        return bytes;
    }

    // name -> line, in file order kept by `order`.
    std::map<std::string, IndexLine> Index(std::vector<std::string>& order) const {
        std::map<std::string, IndexLine> lines;
        std::istringstream text(Read("index.txt").value_or(""));
        std::string line;
        while (std::getline(text, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string name, tw, th;
            IndexLine entry;
            std::getline(fields, name, '\t');
            std::getline(fields, entry.file, '\t');
            std::getline(fields, tw, '\t');
            std::getline(fields, th, '\t');
            entry.tileWidth = std::stoi(tw);
            entry.tileHeight = std::stoi(th);
            order.push_back(name);
            lines[name] = entry;
        }
        return lines;
    }

private:
    zip_t* zip_ = nullptr;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr Decode(const std::string& png) {
    SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!raw) return {nullptr, SDL_FreeSurface};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return {rgba, SDL_FreeSurface};
}

bool TileShowsSomething(SDL_Surface* sheet, int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
        const auto* row = static_cast<const Uint8*>(sheet->pixels) + y * sheet->pitch;
        for (int x = left; x < left + width; ++x)
            if (row[x * 4 + 3] > 0) return true;
    }
    return false;
}

struct ContainerCase {
    const char* file;
    bool (PictureSpec::*holds)() const;
};

void PrintTo(const ContainerCase& c, std::ostream* os) { *os << c.file; }

class PictureContainers : public testing::TestWithParam<ContainerCase> {};

TEST_P(PictureContainers, HoldEveryPictureOfTheTableWithItsTilesAndNothingElse) {
    const ContainerCase& c = GetParam();
    const Container container(std::string(ZB_BIN_DIR "/Data/") + c.file);
    ASSERT_TRUE(container.open()) << c.file;
    std::vector<std::string> order;
    const auto index = container.Index(order);

    std::vector<std::string> expectedOrder;
    for (const PictureSpec& row : PictureTable()) {
        if (!(row.*c.holds)()) continue;
        const std::string name(row.name);
        expectedOrder.push_back(name);
        SCOPED_TRACE(name);
        const auto line = index.find(name);
        ASSERT_NE(line, index.end()) << "missing from " << c.file;
        EXPECT_EQ(line->second.tileWidth, row.tileWidth);
        EXPECT_EQ(line->second.tileHeight, row.tileHeight);
        const auto png = container.Read(line->second.file);
        ASSERT_TRUE(png) << line->second.file;
        const SurfacePtr sheet = Decode(*png);
        ASSERT_TRUE(sheet) << IMG_GetError();
        EXPECT_EQ(sheet->w, row.sheetWidth());
        EXPECT_EQ(sheet->h, row.sheetHeight());
        if (sheet->w != row.sheetWidth() || sheet->h != row.sheetHeight()) continue;
        for (int t = 0; t < row.tiles; ++t)
            EXPECT_TRUE(TileShowsSomething(sheet.get(), t * row.tileWidth, 0, row.tileWidth, row.tileHeight))
                << "tile " << t << " is blank";
    }
    EXPECT_EQ(order, expectedOrder) << "the list order differs from the table, or there are extra pictures";
}

INSTANTIATE_TEST_SUITE_P(, PictureContainers,
                         testing::Values(ContainerCase{"data1.oil", &PictureSpec::inMenus},
                                         ContainerCase{"data2.oil", &PictureSpec::inRace}),
                         [](const auto& info) { return std::string(info.param.file).substr(0, 5); });

TEST(PictureTable, NamesAreUniqueAndEveryPictureHasTiles) {
    std::map<std::string_view, int> seen;
    for (const PictureSpec& row : PictureTable()) {
        EXPECT_EQ(++seen[row.name], 1) << row.name << " is listed twice";
        EXPECT_GT(row.tiles, 0) << row.name;
        EXPECT_EQ(FindPictureSpec(row.name), &row);
    }
    EXPECT_EQ(FindPictureSpec("no such picture"), nullptr);
}

}  // namespace
}  // namespace zb
