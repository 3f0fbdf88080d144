/*
 * Tests that both picture loaders, MetadataPictureLoader and the SDL one, read a zip container and
 * fill an ImageList in index order. The container's index.txt gives a name, sheet file, tile width
 * and tile height per tab-separated line. Each TEST_P runs once per loader name, and the fixture
 * writes the container into a temporary folder and picks the loader by that name. Bad or truncated
 * containers must fail and leave the list empty. Containers claiming huge sizes are loaded in a
 * forked child, so peak memory can be measured without risking the test process, and two plain
 * tests cover the index parser and the PNG size reader.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>

#include "platform/MetadataPictureLoader.h"
#include "platform/OilArchive.h"
#include "platform/sdl/SdlPictureLoader.h"
#include "platform/sdl/SdlPictureTexture.h"
#include "platform/OilFixture.h"
#include "support/TempDir.h"

namespace zb {
namespace {

using testing::Bytes;
using testing::PngClaiming;
using testing::SolidPng;
using testing::WriteZip;

// What one load costs, measured in a child process so that a load taking gigabytes cannot
// harm the tests: whether it succeeded, and how far the peak memory rose while it ran.
struct LoadCost {
    // Starts true, so a child that never reports seems to have loaded, and then the EXPECT_FALSE
    // on loaded fails as well as the peak check.
    bool loaded = true;
    long peakGrowthMb = -1;  // -1: the child died before it could tell
};

// Runs load in a forked child, which sends its LoadCost back through a pipe as raw bytes; a failed
// pipe, or a short read because the child died or could not write, yields the default LoadCost,
// and the parent always waits for the child before returning.
LoadCost MeasureInChild(const std::function<bool()>& load) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);  // the peak starts at what the child inherited
        LoadCost cost;
        cost.loaded = load();
        ::getrusage(RUSAGE_SELF, &after);
        // ru_maxrss counts kilobytes on Linux, so dividing by 1024 gives megabytes; a rise from
        // 40000 to 142400 KB reads as 102400 / 1024 = 100 MB.
        cost.peakGrowthMb = (after.ru_maxrss - before.ru_maxrss) / 1024;
        // The exit status tells whether the whole report was written; _exit skips atexit handlers
        // and static destructors, so the child does not run the test process's teardown a second
        // time.
        const bool told = ::write(pipeEnds[1], &cost, sizeof cost) == sizeof cost;
        ::_exit(told ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    LoadCost cost;
    if (::read(pipeEnds[0], &cost, sizeof cost) != sizeof cost) cost = {};
    ::close(pipeEnds[0]);
    ::waitpid(pid, nullptr, 0);
    return cost;
}

// The SDL loader draws into a surface here, needing no window.
class SoftwareRenderer {
public:
    // A 64x64 surface of 32-bit pixels is all a software renderer needs as its target, and the SDL
    // loader is built on that renderer.
    SoftwareRenderer()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          alive_(std::make_shared<int>(0)) {}
    // alive_ is dropped first, then the renderer, then the surface the renderer draws into.
    ~SoftwareRenderer() {
        alive_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // Each call builds a fresh loader that shares renderer_ and the alive_ token.
    SdlPictureLoader loader() const { return SdlPictureLoader(renderer_, alive_); }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::shared_ptr<void> alive_;
};

class PictureContainer : public ::testing::TestWithParam<const char*> {
protected:
    // Any parameter other than "metadata" goes to the SDL loader.
    bool Load(ImageList& list, const std::filesystem::path& path) {
        if (std::string(GetParam()) == "metadata") return MetadataPictureLoader().Load(list, path);
        return renderer_.loader().Load(list, path);
    }
    // Adds index.txt to the given sheets, writes them all as test.oil (replacing any earlier one),
    // then loads that file.
    bool LoadIndex(ImageList& list, const std::string& index, testing::ZipFiles sheets) {
        sheets.emplace_back("index.txt", Bytes(index));
        WriteZip(folder_ / "test.oil", sheets);
        return Load(list, folder_ / "test.oil");
    }

    test::TempDir dir_;
    // Members initialise in declaration order, so dir_ already exists when its path is copied
    // here.
    std::filesystem::path folder_ = dir_.path();
    SoftwareRenderer renderer_;
};

TEST_P(PictureContainer, FindsPicturesByNameWithTheirSheetAndTileSizes) {
    ImageList list;
    // The index mixes a comment line, CRLF and LF endings, a blank line and a last line without a
    // newline; only the three picture lines count, so indices run 0 to 2 in line order.
    ASSERT_TRUE(LoadIndex(list,
                          "# race pictures\r\n"
                          "car1\tcar1.png\t26\t46\r\n"
                          "\r\n"
                          "rock1\trock.png\t44\t36\n"
                          "grass\tgrass.png\t256\t256",
                          {{"car1.png", SolidPng(78, 46)}, {"rock.png", SolidPng(132, 72)}, {"grass.png", SolidPng(256, 256)}}));
    ASSERT_EQ(list.count(), 3);

    const Picture* car = list.find("car1");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->index, 0);
    EXPECT_EQ(car->width, 78);
    EXPECT_EQ(car->height, 46);
    EXPECT_EQ(car->tileWidth, 26);
    EXPECT_EQ(car->tileHeight, 46);
    // The 78x46 sheet splits into 78 / 26 = 3 columns of one 46-pixel row, so three tiles.
    EXPECT_EQ(car->tileCount(), 3);
    EXPECT_EQ(car->clampTile(7), 2) << "a tile past the last one shows the last one";

    const Picture* rock = list.find("rock1");
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->index, 1);
    // 132 / 44 = 3 columns and 72 / 36 = 2 rows.
    EXPECT_EQ(rock->columns(), 3);
    EXPECT_EQ(rock->rows(), 2);
    EXPECT_EQ(list.at(2), list.find("grass"));
    EXPECT_EQ(list.find("car2"), nullptr);
    EXPECT_EQ(list.find("Car1"), nullptr) << "names are case-sensitive";

    // Only the SDL loader is expected to create textures; with the metadata loader they stay null.
    const bool withTextures = std::string(GetParam()) == "sdl";
    EXPECT_EQ(car->texture != nullptr, withTextures);
}

TEST_P(PictureContainer, UnreadableContainersLeaveTheListEmpty) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> write;
    };
    const auto goodSheet = SolidPng(64, 32);
    const Case cases[] = {
        {"no file at all", [](const auto&) {}},
        {"garbage instead of a zip archive",
         [](const auto& p) { std::ofstream(p) << "not a zip at all"; }},
        {"no index", [&](const auto& p) { WriteZip(p, {{"a.png", goodSheet}}); }},
        {"index names a missing sheet", [](const auto& p) { WriteZip(p, {{"index.txt", Bytes("a\ta.png\t32\t32\n")}}); }},
        {"sheet is no PNG",
         [](const auto& p) { WriteZip(p, {{"index.txt", Bytes("a\ta.png\t32\t32\n")}, {"a.png", Bytes("GIF89a....")}}); }},
        {"line with three fields", [&](const auto& p) {
             WriteZip(p, {{"index.txt", Bytes("a\ta.png\t32\n")}, {"a.png", goodSheet}});
         }},
        {"tile size not a number", [&](const auto& p) {
             WriteZip(p, {{"index.txt", Bytes("a\ta.png\t32px\t32\n")}, {"a.png", goodSheet}});
         }},
        {"tile width 0", [&](const auto& p) {
             WriteZip(p, {{"index.txt", Bytes("a\ta.png\t0\t32\n")}, {"a.png", goodSheet}});
         }},
        {"negative tile height", [&](const auto& p) {
             WriteZip(p, {{"index.txt", Bytes("a\ta.png\t32\t-32\n")}, {"a.png", goodSheet}});
         }},
        {"tile wider than the sheet", [&](const auto& p) {
             // The first line is valid, but the second asks for 65 pixels of a 64-wide sheet, so
             // one bad line rejects the whole container.
             WriteZip(p, {{"index.txt", Bytes("ok\ta.png\t32\t32\nwide\ta.png\t65\t32\n")}, {"a.png", goodSheet}});
         }},
        {"tile taller than the sheet", [&](const auto& p) {
             // A width of 64 fits exactly, but a height of 33 exceeds the sheet's 32.
             WriteZip(p, {{"index.txt", Bytes("a\ta.png\t64\t33\n")}, {"a.png", goodSheet}});
         }},
    };
    // Each case starts from a removed file and a list holding a stale entry, so an empty list
    // afterwards shows that a failed load also clears what was there.
    for (const Case& c : cases) {
        const auto path = folder_ / "bad.oil";
        std::filesystem::remove(path);
        c.write(path);
        ImageList list;
        list.add(Picture{.name = "left over", .width = 8, .height = 8, .tileWidth = 8, .tileHeight = 8, .texture = nullptr});
        EXPECT_FALSE(Load(list, path)) << c.what;
        EXPECT_TRUE(list.empty()) << c.what;
    }
}

TEST_P(PictureContainer, ContainersClaimingHugeSizesAreRefusedWithLittleMemory) {
    const std::string index = "a\ta.png\t8\t8\n";
    std::vector<uint8_t> bomb = SolidPng(8, 8);
    bomb.resize(160u << 20);  // zeros after the picture: a few hundred kilobytes packed
    const std::vector<uint8_t> padding(16u << 20);
    std::string manySheets;
    testing::ZipFiles bigSheets;
    for (int i = 0; i < 10; ++i) {
        const std::string file = "s" + std::to_string(i) + ".png";
        manySheets += "s" + std::to_string(i) + "\t" + file + "\t8\t8\n";
        // 3000 x 3000 is 9,000,000 pixels, claimed by each of the ten sheets.
        bigSheets.emplace_back(file, PngClaiming(3000, 3000));
    }
    bigSheets.emplace_back("index.txt", Bytes(manySheets));

    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> write;
    };
    const Case cases[] = {
        {"every file claims 3.75 GB unpacked", [&](const auto& p) {
             WriteZip(p, {{"index.txt", Bytes(index)}, {"a.png", SolidPng(8, 8)}});
             // 0xF0000000 is 4,026,531,840 bytes, the 3.75 GB of the case name.
             testing::ForgeUnpackedSizes(p, 0xF0000000u);
         }},
        {"a sheet of 30000x30000 pixels", [&](const auto& p) {
             WriteZip(p, {{"index.txt", Bytes(index)}, {"a.png", PngClaiming(30000, 30000)}});
         }},
        {"a sheet unpacking to 160 MB", [&](const auto& p) {
             WriteZip(p, {{"index.txt", Bytes(index)}, {"a.png", bomb}});
         }},
        {"files unpacking to 80 MB together", [&](const auto& p) {
             testing::ZipFiles files = {{"index.txt", Bytes(index)}, {"a.png", SolidPng(8, 8)}};
             // Five pads of 16u << 20 bytes, 80 MB together.
             for (int i = 0; i < 5; ++i) files.emplace_back("pad" + std::to_string(i), padding);
             WriteZip(p, files);
         }},
        {"ten sheets of 9 million pixels each", [&](const auto& p) { WriteZip(p, bigSheets); }},
    };
    for (const Case& c : cases) {
        const auto path = folder_ / "forged.oil";
        c.write(path);
        // The lambda captures path and this by reference; after the fork the child works on its
        // own copy of both.
        const LoadCost cost = MeasureInChild([&] {
            ImageList list;
            return Load(list, path);
        });
        EXPECT_FALSE(cost.loaded) << c.what;
        // A peak of -1 means the child sent no report, so the load must both fail and keep its
        // growth under 100 MB.
        EXPECT_GE(cost.peakGrowthMb, 0) << c.what << ": the load did not survive";
        EXPECT_LT(cost.peakGrowthMb, 100) << c.what;
    }
}

TEST_P(PictureContainer, ATruncatedArchiveIsRejected) {
    WriteZip(folder_ / "whole.oil", {{"index.txt", Bytes("a\ta.png\t32\t32\n")}, {"a.png", SolidPng(64, 64)}});
    std::ifstream in(folder_ / "whole.oil", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Keeping only the first half of the bytes cuts off the end of the archive.
    std::ofstream(folder_ / "cut.oil", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    ImageList list;
    EXPECT_FALSE(Load(list, folder_ / "cut.oil"));
    EXPECT_TRUE(list.empty());
}

// Each TEST_P above runs once with each of these loader names.
INSTANTIATE_TEST_SUITE_P(Loaders, PictureContainer, ::testing::Values("metadata", "sdl"));

TEST(OilIndex, ErrorsNameTheBadLine) {
    try {
        ParseOilIndex("# pictures\na\ta.png\t1\t1\nb\tb.png\t1\n");
        FAIL() << "a bad line was accepted";
    } catch (const OilError& e) {
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

TEST(OilIndex, ReadsThePngSizeFromItsHeader) {
    const ImageSize size = ReadPngSize(SolidPng(259, 173));
    EXPECT_EQ(size.width, 259);
    EXPECT_EQ(size.height, 173);
    // Four bytes are too few to hold a PNG header, so ReadPngSize throws.
    EXPECT_THROW(ReadPngSize(Bytes("\x89PNG")), OilError);
}

}  // namespace
}  // namespace zb
