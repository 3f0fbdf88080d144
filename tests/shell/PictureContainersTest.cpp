// Checks the built picture containers against the game's picture table: every picture the
// game asks for is in the right container, with the right tile size and tile count, and
// every tile shows something.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "shell/PictureTable.h"
#include "support/BuiltPictures.h"

namespace zb {
namespace {

using test::Container;
using test::Decode;
using test::SurfacePtr;

// Walks the tile rectangle row by row and returns true at the first pixel whose alpha is above
// zero. It takes 4 bytes per pixel with alpha as the fourth byte. Rows start at y * pitch, which
// allows for padding beyond width * 4. Example: tile 2 of 32-wide tiles starts at x = 64, which is
// byte 256 of each row.
bool TileShowsSomething(SDL_Surface* sheet, int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
        const auto* row = static_cast<const Uint8*>(sheet->pixels) + y * sheet->pitch;
        for (int x = left; x < left + width; ++x)
            if (row[x * 4 + 3] > 0) return true;
    }
    return false;
}

// One test parameter per container file. holds is called through a member pointer on each table
// row to pick the rows that file must contain.
struct ContainerCase {
    const char* file;
    bool (PictureSpec::*holds)() const;
};

// Lets gtest print a failing case as its file name rather than its raw bytes.
void PrintTo(const ContainerCase& c, std::ostream* os) { *os << c.file; }

class PictureContainers : public testing::TestWithParam<ContainerCase> {};

TEST_P(PictureContainers, HoldEveryPictureOfTheTableWithItsTilesAndNothingElse) {
    const ContainerCase& c = GetParam();
    const Container container(std::string(ZB_BIN_DIR "/Data/") + c.file);
    ASSERT_TRUE(container.open()) << c.file;
    // Index fills order with the picture names in the container's list order; the last check
    // compares this with the table.
    std::vector<std::string> order;
    const auto index = container.Index(order);

    std::vector<std::string> expectedOrder;
    for (const PictureSpec& row : PictureTable()) {
        // Rows of the other container are skipped, so expectedOrder lists only this file's
        // pictures, in table order.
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
        // Tile rectangles come from the table's sizes. On a size mismatch they would cover the
        // wrong area or run past the sheet, so the blank check is skipped; the mismatch is already
        // reported above.
        if (sheet->w != row.sheetWidth() || sheet->h != row.sheetHeight()) continue;
        // Tiles lie side by side in a single row: tile t starts at x = t * tileWidth, y = 0.
        for (int t = 0; t < row.tiles; ++t)
            EXPECT_TRUE(TileShowsSomething(sheet.get(), t * row.tileWidth, 0, row.tileWidth, row.tileHeight))
                << "tile " << t << " is blank";
    }
    // Comparing whole lists catches extra pictures and a changed order, which the per-row lookups
    // above cannot see.
    EXPECT_EQ(order, expectedOrder) << "the list order differs from the table, or there are extra pictures";
}

// The name generator keeps the first five characters of the file, so the two cases are named data1
// and data2.
INSTANTIATE_TEST_SUITE_P(, PictureContainers,
                         testing::Values(ContainerCase{"data1.oil", &PictureSpec::inMenus},
                                         ContainerCase{"data2.oil", &PictureSpec::inRace}),
                         [](const auto& info) { return std::string(info.param.file).substr(0, 5); });

// FindPictureSpec must return the address of the table's own row for each name, and null for a
// name not in the table.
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
