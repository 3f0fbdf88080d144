// Font lookup with the system's fonts reachable: the game's own fonts come first, the system's
// same families next.
#include "platform/sdl/FontFinder.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace zb {
namespace {

// The fonts the build copies beside the test binaries.
const std::filesystem::path kCarried = std::filesystem::path(ZB_BIN_DIR) / "Data/fonts";

TEST(FontFinder, TakesEveryFaceFromTheFontsTheGameCarries) {
    // Each face maps to the carried file expected for it; an unknown face still gets the DejaVu
    // bold file.
    const std::pair<const char*, const char*> faces[] = {
        {"Arial Black", "Lato-Black.ttf"},
        {"Arial", "LiberationSans-Regular.ttf"},
        {"Friday13", "LeagueSpartan-Black.otf"},
        {"No Such Face", "DejaVuSans-Bold.ttf"},
    };
    const FontFinder finder(kCarried);
    for (auto [face, file] : faces) EXPECT_EQ(finder.find(face), kCarried / file) << face;
}

TEST(FontFinder, EveryCarriedFontHasItsLicenceBesideIt) {
    for (const char* package : {"fonts-lato", "fonts-liberation2", "fonts-league-spartan", "fonts-dejavu-core"})
        EXPECT_TRUE(std::filesystem::is_regular_file(kCarried / (std::string(package) + ".copyright"))) << package;
}

// Only League Spartan is carried here. Arial Black resolving to it shows that any carried match
// beats a system font.
TEST(FontFinder, ACarriedSecondChoiceComesBeforeTheSystemsFirstChoice) {
    test::TempDir carried;
    std::filesystem::copy_file(kCarried / "LeagueSpartan-Black.otf", carried.path() / "LeagueSpartan-Black.otf");
    EXPECT_EQ(FontFinder(carried.path()).find("Arial Black"), carried.path() / "LeagueSpartan-Black.otf");
}

TEST(FontFinder, WithoutCarriedFontsTheSystemsSameFamilyIsUsed) {
    test::TempDir empty;
    // Skips rather than fails when the system has no Lato Black to fall back on.
    if (SystemFont("Lato", "Black").empty()) GTEST_SKIP() << "fonts-lato is not installed";
    EXPECT_EQ(FontFinder(empty.path()).find("Arial Black").filename(), "Lato-Black.ttf");
    EXPECT_EQ(FontFinder().find("Arial").filename(), "LiberationSans-Regular.ttf");
    // SystemFont returns empty for an unknown family instead of a substitute.
    EXPECT_TRUE(SystemFont("No Such Family", "Black").empty()) << "a substitute is not the family asked for";
}

}  // namespace
}  // namespace zb
