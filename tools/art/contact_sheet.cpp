// Draws every picture of the given containers on one PNG at 1:1, each on a grey-and-checker
// card with its name, tile size and tile count, for checking the art by eye.
//
// usage: zb_contact_sheet <a.oil> [<b.oil> ...] <out.png>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "PngSize.h"

namespace fs = std::filesystem;

namespace {

// One picture to show: its caption, the raw PNG bytes from the container, and the pixel size read
// from their header.
struct Card {
    std::string title;
    std::string png;  // bytes
    int width = 0, height = 0;
};

// Looks the entry up by name for its size, then reads exactly that many bytes. Throws when the
// entry is missing, cannot be opened, or yields fewer bytes than recorded. The entry is closed
// before that last check.
std::string ReadEntry(zip_t* zip, const std::string& name) {
    zip_stat_t st;
    if (zip_stat(zip, name.c_str(), 0, &st) != 0) throw std::runtime_error("missing entry " + name);
    zip_file_t* file = zip_fopen(zip, name.c_str(), 0);
    if (!file) throw std::runtime_error("cannot open entry " + name);
    std::string bytes(st.size, '\0');
    const zip_int64_t got = zip_fread(file, bytes.data(), st.size);
    zip_fclose(file);
    if (got != static_cast<zip_int64_t>(st.size)) throw std::runtime_error("short entry " + name);
    return bytes;
}

// Standard base64 with '=' padding. Each full 3-byte group becomes 4 digits. One leftover byte
// gives 2 digits and "==", and two give 3 digits and "=". For example, the bytes "Ma" encode as
// "TWE=".
std::string Base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Testing i + 2 < size, rather than i < size - 2, keeps inputs under 3 bytes from wrapping the
    // unsigned subtraction.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        for (int k = 18; k >= 0; k -= 6) out += kDigits[(v >> k) & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Reads index.txt from the container and makes one card per line that is neither blank nor
// starting with '#'. The fields are split on tabs in index order: name, entry file, tile width,
// tile height. stoi throws on a tile size that is not a number.
void AddCards(const fs::path& container, std::vector<Card>& cards) {
    int error = 0;
    zip_t* zip = zip_open(container.c_str(), ZIP_RDONLY, &error);
    if (!zip) throw std::runtime_error("cannot open " + container.string());
    std::istringstream index(ReadEntry(zip, "index.txt"));
    std::string line;
    while (std::getline(index, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, file, tw, th;
        std::getline(fields, name, '\t');
        std::getline(fields, file, '\t');
        std::getline(fields, tw, '\t');
        std::getline(fields, th, '\t');
        Card card;
        card.png = ReadEntry(zip, file);
        const auto size = zb::art::ReadPngSize(std::string_view(card.png));
        if (!size) throw std::runtime_error(file + " is not a PNG");
        card.width = size->width;
        card.height = size->height;
        // The tile count comes from the sheet's own size. For example, a 360x40 PNG with 120x40
        // tiles gives 3 * 1 = 3.
        const int tiles = (card.width / std::stoi(tw)) * (card.height / std::stoi(th));
        // The caption looks like "data1.oil: name  120x40 x3".
        card.title = container.filename().string() + ": " + name + "  " + tw + "x" + th + " x" + std::to_string(tiles);
        cards.push_back(std::move(card));
    }
    zip_close(zip);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: zb_contact_sheet <a.oil> [<b.oil> ...] <out.png>\n";
        return 2;
    }
    try {
        std::vector<Card> cards;
        // Every argument except the last is a container, and the last is the output PNG.
        for (int i = 1; i + 1 < argc; ++i) AddCards(argv[i], cards);
        // Cards run left to right and wrap before passing 1800 px. Each slot is at least 200 px
        // wide, with an 18 px caption strip above the picture.
        constexpr int kSheetWidth = 1800, kGap = 12, kCaption = 18;
        std::ostringstream body;
        int x = kGap, y = kGap, rowHeight = 0;
        for (const Card& c : cards) {
            const int w = std::max(c.width, 200), h = c.height + kCaption;
            // Wraps when the card and its trailing gap would pass the sheet width. For example, x
            // 1500 with w 300 gives 1812 > 1800, so the card starts a new row. A card wider than
            // the sheet still starts a row and overhangs.
            if (x + w + kGap > kSheetWidth) {
                x = kGap;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            // The checker pattern behind each picture shows its transparent pixels.
            body << "<rect x=\"" << x << "\" y=\"" << y + kCaption << "\" width=\"" << c.width << "\" height=\""
                 << c.height << "\" fill=\"url(#checker)\"/>\n"
                 << "<text x=\"" << x << "\" y=\"" << y + 13 << "\">" << c.title << "</text>\n"
                 << "<image x=\"" << x << "\" y=\"" << y + kCaption << "\" width=\"" << c.width << "\" height=\""
                 << c.height << "\" href=\"data:image/png;base64," << Base64(c.png) << "\"/>\n";
            x += w + kGap;
            rowHeight = std::max(rowHeight, h);
        }
        // The sheet height is the last row's bottom plus one gap.
        const int height = y + rowHeight + kGap;
        const fs::path out = argv[argc - 1];
        // The SVG is written beside the output with the extension swapped, then rasterised at its
        // own declared size.
        const fs::path svg = fs::path(out).replace_extension(".svg");
        std::ofstream(svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSheetWidth << "\" height=\""
                           << height << "\">\n<defs><pattern id=\"checker\" width=\"16\" height=\"16\" "
                           << "patternUnits=\"userSpaceOnUse\"><rect width=\"16\" height=\"16\" fill=\"#9a9a9a\"/>"
                           << "<rect width=\"8\" height=\"8\" fill=\"#b8b8b8\"/><rect x=\"8\" y=\"8\" width=\"8\" "
                           << "height=\"8\" fill=\"#b8b8b8\"/></pattern></defs>\n<rect width=\"100%\" height=\"100%\" "
                           << "fill=\"#6e6e6e\"/>\n<g font-family=\"DejaVu Sans\" font-size=\"12\" fill=\"#ffffff\">\n"
                           << body.str() << "</g></svg>\n";
        // Both paths are single-quoted for the shell.
        const std::string command = "rsvg-convert -o '" + out.string() + "' '" + svg.string() + "'";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("rsvg-convert failed");
        // On success, prints the output path.
        std::cout << out.string() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "zb_contact_sheet: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
