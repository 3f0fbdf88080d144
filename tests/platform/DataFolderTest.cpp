/*
 * Checks that FindDataRoot, starting from an executable's folder, returns the folder holding a
 * Data subfolder, or nothing when none can be reached. Each case is a Layout built under a fresh
 * temporary root: a folder counts only once Data exists inside it. Where more than one candidate
 * exists, the cases pin down which one wins.
 */
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace zb {
namespace {

// One case: the folders to give a Data/ inside, where the executable lives, and the folder
// expected back.
struct Layout {
    const char* name;
    std::vector<const char*> dataFolders;  // folders made with a Data/ inside, under the root
    const char* executableFolder;
    const char* expected;  // nullptr: no data found
};

TEST(DataFolder, IsFoundFromTheExecutablesFolderInEveryLayout) {
    // In "nearest prefix wins", the executable sits in opt/zb/bin, and both share/zorbeline and
    // opt/zb/share/zorbeline hold Data. The answer is the one under opt/zb.
    const Layout layouts[] = {
        {"build tree", {"build/bin"}, "build/bin", "build/bin"},
        {"games layout", {"usr/share/games/zorbeline"}, "usr/games", "usr/share/games/zorbeline"},
        {"private binary folder", {"usr/share/games/zorbeline"}, "usr/lib/games/zorbeline", "usr/share/games/zorbeline"},
        {"plain prefix", {"opt/zb/share/zorbeline"}, "opt/zb/bin", "opt/zb/share/zorbeline"},
        {"beside the executable wins", {"usr/games", "usr/share/games/zorbeline"}, "usr/games", "usr/games"},
        {"nearest prefix wins", {"share/zorbeline", "opt/zb/share/zorbeline"}, "opt/zb/bin", "opt/zb/share/zorbeline"},
        {"no data anywhere", {}, "usr/games", nullptr},
    };
    for (const Layout& layout : layouts) {
        // A new root per layout, so one case's Data folders cannot satisfy the next.
        test::TempDir root;
        for (const char* folder : layout.dataFolders) std::filesystem::create_directories(root.path() / folder / "Data");
        std::filesystem::create_directories(root.path() / layout.executableFolder);
        const auto found = FindDataRoot(root.path() / layout.executableFolder);
        if (!layout.expected) {
            // Googletest only builds the message on failure, so *found is read only when the
            // optional actually holds a path.
            EXPECT_FALSE(found) << layout.name << ": " << *found;
            continue;
        }
        ASSERT_TRUE(found) << layout.name;
        EXPECT_EQ(*found, root.path() / layout.expected) << layout.name;
    }
}

// A games-style folder that exists but holds only Sounds is skipped, and the search goes on to
// usr/share/zorbeline.
TEST(DataFolder, AFolderNamedLikeTheDataWithoutDataInsideIsNotTaken) {
    test::TempDir root;
    std::filesystem::create_directories(root.path() / "usr/share/games/zorbeline/Sounds");
    std::filesystem::create_directories(root.path() / "usr/share/zorbeline/Data");
    std::filesystem::create_directories(root.path() / "usr/games");
    EXPECT_EQ(FindDataRoot(root.path() / "usr/games"), root.path() / "usr/share/zorbeline");
}

// Both sides are made canonical, so symlinks and relative spellings cannot cause a mismatch.
// canonical throws if either path is missing.
TEST(DataFolder, TheTestProgramFindsTheBuildsData) {
    EXPECT_EQ(std::filesystem::canonical(DefaultDataRoot()), std::filesystem::canonical(ZB_BIN_DIR));
}

}  // namespace
}  // namespace zb
