/*
 * Turns a face name into a font file. FontChoicesFor gives the ordered candidates from a static
 * table plus the shared fallback. find tries each candidate in the carried folder, then asks
 * fontconfig for each, then takes any bold sans-serif. BestMatch is the one place fontconfig is
 * queried, after FontconfigReady has started it once.
 */
#include "platform/sdl/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>
#include <strings.h>

namespace zb {

namespace {

struct FaceFonts {
    std::string_view face;
    std::vector<FontChoice> fonts;
};

const FontChoice kFallbackFont{"DejaVuSans-Bold.ttf", "DejaVu Sans", "Bold"};

const std::vector<FaceFonts>& FaceTable() {
    static const std::vector<FaceFonts> table = {
        {"Arial Black",
         {{"Lato-Black.ttf", "Lato", "Black"},
          {"Roboto-Black.ttf", "Roboto", "Black"},
          {"LeagueSpartan-Black.otf", "League Spartan", "Black"}}},
        {"Arial", {{"LiberationSans-Regular.ttf", "Liberation Sans", "Regular"}}},
        {"Friday13",
         {{"LeagueSpartan-Black.otf", "League Spartan", "Black"}, {"Roboto-Black.ttf", "Roboto", "Black"}}},
    };
    return table;
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The file of fontconfig's best match for the pattern, with the family it really has.
struct Match {
    std::filesystem::path file;
    std::string family;
};

// fontconfig is started once, on first use, and its tables released at exit.
bool FontconfigReady() {
    // This runs once, on the first call. If FcInit fails, false is kept and fontconfig is never
    // tried again, so every later lookup gets an empty match.
    static const bool ready = [] {
        if (!FcInit()) return false;
        std::atexit(FcFini);
        return true;
    }();
    return ready;
}

Match BestMatch(FcPattern* wanted) {
    if (!wanted || !FontconfigReady()) return {};
    // The configuration's and the default substitutions complete the pattern before matching, as
    // FcFontMatch expects.
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    const Pattern found(FcFontMatch(nullptr, wanted, &result));
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
    // Both strings point into the matched pattern, which is destroyed on return, so they are
    // copied out first.
    Match match{reinterpret_cast<const char*>(file), {}};
    if (FcPatternGetString(found.get(), FC_FAMILY, 0, &family) == FcResultMatch)
        match.family = reinterpret_cast<const char*>(family);
    return match;
}

bool Exists(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

}  // namespace

std::vector<FontChoice> FontChoicesFor(std::string_view face) {
    std::vector<FontChoice> fonts;
    for (const FaceFonts& entry : FaceTable())
        if (entry.face == face) fonts = entry.fonts;
    fonts.push_back(kFallbackFont);
    return fonts;
}

std::filesystem::path SystemFont(const std::string& family, const std::string& style) {
    const Pattern wanted(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family.c_str(), FC_STYLE, FcTypeString,
                                        style.c_str(), nullptr));
    // fontconfig always offers something; only the family asked for counts here.
    Match match = BestMatch(wanted.get());
    // The family comparison ignores case, so a match differing only in capitals still counts.
    if (strcasecmp(match.family.c_str(), family.c_str()) != 0) return {};
    return Exists(match.file) ? match.file : std::filesystem::path{};
}

std::filesystem::path AnySystemFont() {
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:bold")));
    Match match = BestMatch(wanted.get());
    return Exists(match.file) ? match.file : std::filesystem::path{};
}

FontFinder::FontFinder(std::filesystem::path carriedFolder) : carried_(std::move(carriedFolder)) {}

std::filesystem::path FontFinder::find(std::string_view face) const {
    const std::vector<FontChoice> fonts = FontChoicesFor(face);
    // Every choice is tried in the carried folder before any on the system, so a carried fallback
    // beats an installed preferred family. Example: "Arial" looks for LiberationSans-Regular.ttf,
    // then DejaVuSans-Bold.ttf in the folder, and only then asks fontconfig for those two
    // families.
    if (!carried_.empty())
        for (const FontChoice& font : fonts)
            if (Exists(carried_ / font.file)) return carried_ / font.file;
    for (const FontChoice& font : fonts)
        if (auto file = SystemFont(font.family, font.style); !file.empty()) return file;
    return AnySystemFont();
}

}  // namespace zb
