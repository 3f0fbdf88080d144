#pragma once
// Finds the font file for one of the game's face names. The game carries free fonts that look
// close to the faces it names in "Data/fonts"; those are tried first, then the same families
// installed on the system (through fontconfig), then any bold sans-serif the system offers.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

struct FontChoice {
    std::string file;    // file name in the carried fonts folder
    std::string family;  // fontconfig family and style of the same font
    std::string style;
};

// The fonts tried for a face, best first; the last one is the fallback for every face.
std::vector<FontChoice> FontChoicesFor(std::string_view face);

class FontFinder {
public:
    // carriedFolder: the game's own fonts ("Data/fonts"); empty: system fonts only.
    explicit FontFinder(std::filesystem::path carriedFolder = {});

    // The file to open for the face; empty when neither the game nor the system has a font.
    std::filesystem::path find(std::string_view face) const;

    const std::filesystem::path& carriedFolder() const { return carried_; }

private:
    std::filesystem::path carried_;
};

// Asks fontconfig for an installed font of exactly this family and style; empty if none.
std::filesystem::path SystemFont(const std::string& family, const std::string& style);
// fontconfig's best match for a bold sans-serif, whatever its family; empty if it has none.
std::filesystem::path AnySystemFont();

}  // namespace zb
