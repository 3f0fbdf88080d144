/*
 * Builds SVG sheets for pictures drawn from templates. ReadTemplateUses turns a text file into a
 * map from picture name to style and label. TemplateSvg looks the style up in a table of drawers
 * and lays `tiles` tiles side by side, passing each tile's index, so one style can show several
 * states. For example, a button lights on tile 1, a toggle cycles off, lit, on and on-lit, and a
 * key steps through a press. Each drawer builds its markup with string streams from the shared
 * Plate and Label pieces.
 */
#include "TemplateArt.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace zb::art {
namespace {

// Shared palette: plates use kPanel, or kPanelLit when highlighted. Borders use kSteel when idle
// and kGold when highlighted.
constexpr const char* kPanel = "#1d2733";
constexpr const char* kPanelLit = "#2e4257";
constexpr const char* kGold = "#f0b429";
constexpr const char* kSteel = "#7f93a8";
constexpr const char* kHeavyFont = "font-family=\"Lato\" font-weight=\"900\"";

// Replaces the four characters that would end a text node or a double-quoted attribute. Every
// attribute written here uses double quotes, so apostrophes pass through unchanged.
std::string XmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Draws text centred horizontally on cx. The stroke is painted under the fill, so it outlines the
// letters without thinning them. For example, size 20 at cy 30 puts the baseline at 37.2.
std::string Label(const std::string& text, double cx, double cy, double size, const char* fill) {
    std::ostringstream s;
    // Baseline placed so that capitals sit centred on cy.
    s << "<text x=\"" << cx << "\" y=\"" << cy + size * 0.36 << "\" " << kHeavyFont << " font-size=\"" << size
      << "\" text-anchor=\"middle\" fill=\"" << fill
      << "\" stroke=\"#0b1118\" stroke-width=\"2\" paint-order=\"stroke\">" << XmlEscape(text)
      << "</text>";
    return s.str();
}

// Insets the rectangle by half the border width, because a stroke is centred on the edge. The
// border therefore stays inside x..x+w. For example, Plate(1, 1, 98, 38, r, fill, border, 2) draws
// a 96x36 rect at 2,2, and its stroke reaches from 1 to 99.
std::string Plate(double x, double y, double w, double h, double r, const char* fill, const char* border,
                  double borderWidth) {
    std::ostringstream s;
    s << "<rect x=\"" << x + borderWidth / 2 << "\" y=\"" << y + borderWidth / 2 << "\" width=\""
      << w - borderWidth << "\" height=\"" << h - borderWidth << "\" rx=\"" << r << "\" fill=\"" << fill
      << "\" stroke=\"" << border << "\" stroke-width=\"" << borderWidth << "\"/>";
    return s.str();
}

// One tile of a picture button: dark plate, the label, a sheen on the upper half.
std::string ButtonTile(const std::string& label, int w, int h, bool lit) {
    std::ostringstream s;
    // The corner radius is a quarter of the height. A lit button also gets a 3 px gold border
    // instead of 2 px steel.
    s << Plate(1, 1, w - 2, h - 2, h / 4.0, lit ? kPanelLit : kPanel, lit ? kGold : kSteel, lit ? 3 : 2);
    // The sheen is inset 5 px at each side and covers y 4 up to the middle. It is twice as opaque
    // when lit.
    s << "<rect x=\"5\" y=\"4\" width=\"" << w - 10 << "\" height=\"" << h / 2.0 - 4
      << "\" rx=\"" << h / 6.0 << "\" fill=\"#ffffff\" opacity=\"" << (lit ? 0.16 : 0.08) << "\"/>";
    // Label height is 42% of the tile, centred 1 px below the middle.
    s << Label(label, w / 2.0, h / 2.0 + 1, h * 0.42, lit ? "#ffe08a" : "#ffffff");
    return s.str();
}

// A button that stays on or off: a check box before the label, ticked and gold when on.
std::string ToggleTile(const std::string& label, int w, int h, bool on, bool lit) {
    std::ostringstream s;
    // The border turns gold when the toggle is on or lit, but only lit thickens it to 3 px.
    s << Plate(1, 1, w - 2, h - 2, h / 4.0, on ? kPanelLit : kPanel, lit || on ? kGold : kSteel, lit ? 3 : 2);
    s << "<rect x=\"5\" y=\"4\" width=\"" << w - 10 << "\" height=\"" << h / 2.0 - 4
      << "\" rx=\"" << h / 6.0 << "\" fill=\"#ffffff\" opacity=\"" << (lit ? 0.16 : 0.08) << "\"/>";
    // The check box is a square of 45% of the height, 12 px from the left and centred vertically.
    // For example, h 40 gives an 18 px box at y 11.
    const double box = h * 0.45, boxX = 12, boxY = (h - box) / 2.0;
    s << "<rect x=\"" << boxX << "\" y=\"" << boxY << "\" width=\"" << box << "\" height=\"" << box
      << "\" rx=\"4\" fill=\"" << (on ? kGold : "#0b1118") << "\" stroke=\"" << (on ? "#ffe08a" : kSteel)
      << "\" stroke-width=\"2\"/>";
    // The tick's three points are fractions of the box, so the tick scales with the tile height.
    if (on)
        s << "<path d=\"M" << boxX + box * 0.22 << ' ' << boxY + box * 0.52 << " L" << boxX + box * 0.43 << ' '
          << boxY + box * 0.74 << " L" << boxX + box * 0.8 << ' ' << boxY + box * 0.28
          << "\" fill=\"none\" stroke=\"#1d2733\" stroke-width=\"3\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    const double textLeft = boxX + box + 6;
    // The label is centred between 6 px after the box and 8 px before the right edge. For example,
    // w 200 and h 40 give textLeft 36 and centre x 114.
    s << Label(label, (textLeft + w - 8) / 2.0, h / 2.0 + 1, h * 0.36, on || lit ? "#ffe08a" : "#ffffff");
    return s.str();
}

// Round arrow button; `right` points the chevron right.
std::string ArrowTile(bool right, int w, int h, bool lit) {
    std::ostringstream s;
    // The radius leaves 2 px inside the shorter side, so the 2 or 3 px stroke stays within the
    // tile.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 2;
    s << "<circle cx=\"" << cx << "\" cy=\"" << cy << "\" r=\"" << r << "\" fill=\""
      << (lit ? kPanelLit : kPanel) << "\" stroke=\"" << (lit ? kGold : kSteel) << "\" stroke-width=\""
      << (lit ? 3 : 2) << "\"/>";
    // d mirrors the chevron and a is its half-height. The tip lies 0.7a past the centre on the
    // side d points to, and both arms start 0.6a behind it. For example, r 18 gives a 7.56.
    const double d = right ? 1 : -1, a = r * 0.42;
    s << "<path d=\"M" << cx - d * a * 0.6 << ' ' << cy - a << " L" << cx + d * a * 0.7 << ' ' << cy << " L"
      << cx - d * a * 0.6 << ' ' << cy + a << "\" fill=\"none\" stroke=\"" << (lit ? "#ffe08a" : "#ffffff")
      << "\" stroke-width=\"" << r * 0.28 << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    return s.str();
}

// The switch's pill leaves the top of its tile clear: the options rows place switches 2 px above
// the panel's top edge, and the pill must sit inside the panel.
constexpr int kSwitchTopMargin = 6;
constexpr int kSwitchBottomMargin = 2;

std::string SwitchTile(bool on, int w, int tileHeight) {
    std::ostringstream s;
    // h is the pill's height after both margins, and the group shifts everything down by the top
    // margin. For example, a 40 px tile gives h 32, and with its stroke the pill covers y 7 to 37.
    const int h = tileHeight - kSwitchTopMargin - kSwitchBottomMargin;
    s << "<g transform=\"translate(0 " << kSwitchTopMargin << ")\">";
    const double r = h / 2.0 - 1;
    s << Plate(1, 1, w - 2, h - 2, r, on ? "#2fb6a8" : "#3a4450", on ? "#bff3ec" : kSteel, 2);
    // The knob sits half a pill-height from the end it is pushed to. The ON/OFF text goes on the
    // other side: with w 80 and h 32, ON puts the knob at 64 and text at 26, while OFF puts the
    // knob at 16 and text at 54.
    const double knobX = on ? w - h / 2.0 : h / 2.0;
    s << "<circle cx=\"" << knobX << "\" cy=\"" << h / 2.0 << "\" r=\"" << r - 4
      << "\" fill=\"#f4f4f4\" stroke=\"#0b1118\" stroke-opacity=\"0.35\"/>";
    const double textX = on ? (w - h) / 2.0 + 2 : (w + h) / 2.0 - 2;
    s << Label(on ? "ON" : "OFF", textX, h / 2.0 + 1, h * 0.45, "#ffffff");
    s << "</g>";
    return s.str();
}

// Key caps whose label is an arrow: the arrow's turn from pointing up.
const std::map<std::string, int> kArrowTurns = {{"up", 0}, {"right", 90}, {"down", 180}, {"left", 270}};

// Key cap of the help page; the eight tiles press the key down and let it up again.
std::string KeyTile(const std::string& label, int w, int h, int tile) {
    // Press depth for each tile: tiles 3 and 4 are fully down, tiles 2 and 5 half down, and the
    // rest up. tile must be 0..7, which the table's key entry ensures with t % 8.
    static constexpr double kPress[8] = {0, 0, 0.5, 1, 1, 0.5, 0, 0};
    const double p = kPress[tile];
    std::ostringstream s;
    s << "<rect x=\"2\" y=\"3\" width=\"" << w - 4 << "\" height=\"" << h - 4
      << "\" rx=\"7\" fill=\"#0b1118\" opacity=\"0.55\"/>";
    // Pressing moves the cap down by up to 2 px while the shadow rect stays put. The shadow
    // showing below the cap therefore shrinks from about 2.5 px to 0.5 px.
    const double top = 1 + 2 * p;
    s << "<rect x=\"1.5\" y=\"" << top + 0.5 << "\" width=\"" << w - 3 << "\" height=\"" << h - 5
      << "\" rx=\"7\" fill=\"" << (p > 0.7 ? "#d6dde5" : "#eef2f6") << "\" stroke=\""
      << (p > 0 ? kGold : "#9aa8b6") << "\" stroke-width=\"" << (p > 0 ? 2.5 : 1.5) << "\"/>";
    s << "<rect x=\"6\" y=\"" << top + 4 << "\" width=\"" << w - 12 << "\" height=\"" << (h - 5) / 2.5
      << "\" rx=\"4\" fill=\"#ffffff\" opacity=\"0.7\"/>";
    const double cx = w / 2.0, cy = top + (h - 5) / 2.0;
    // Labels found in kArrowTurns become an arrow shape. Any other label is text, set smaller when
    // it has more than one character.
    const auto arrow = kArrowTurns.find(label);
    if (arrow != kArrowTurns.end()) {
        // The arrow is defined pointing up around the origin, about 21 px tall. It is then moved
        // to the cap centre and turned by the table's angle.
        s << "<path d=\"M0 -11 L9 0 L3.5 0 L3.5 10 L-3.5 10 L-3.5 0 L-9 0 Z\" fill=\"#1d2733\" transform=\"translate("
          << cx << ' ' << cy << ") rotate(" << arrow->second << ")\"/>";
    } else {
        const double size = label.size() > 1 ? 13 : 20;
        s << "<text x=\"" << cx << "\" y=\"" << cy + size * 0.36
          << "\" font-family=\"DejaVu Sans\" font-weight=\"bold\" font-size=\"" << size
          << "\" text-anchor=\"middle\" fill=\"#1d2733\">" << XmlEscape(label) << "</text>";
    }
    return s.str();
}

// An edit box: light for dark text, dark for light text (the page gives the text colour).
std::string FieldTile(int w, int h, bool dark) {
    std::ostringstream s;
    s << Plate(0, 0, w, h, 5, dark ? "#111922" : "#f4f7fa", kGold, 2);
    s << "<rect x=\"3\" y=\"3\" width=\"" << w - 6 << "\" height=\"4\" fill=\"#000000\" opacity=\""
      << (dark ? 0.35 : 0.12) << "\"/>";
    return s.str();
}

std::string PreviewTile(const std::string& label, int w, int h) {
    std::ostringstream s;
    s << Plate(0, 0, w, h, 10, "#1d2733", kGold, 3);
    // A faint, wide closed curve placed at fractions of the tile size, so it scales with the
    // frame.
    s << "<g stroke=\"#f0b429\" stroke-opacity=\"0.25\" stroke-width=\"14\" fill=\"none\">"
      << "<path d=\"M" << w * 0.2 << ' ' << h * 0.75 << " C" << w * 0.1 << ' ' << h * 0.2 << ' ' << w * 0.45
      << ' ' << h * 0.15 << ' ' << w * 0.6 << ' ' << h * 0.35 << " S" << w * 0.95 << ' ' << h * 0.5 << ' '
      << w * 0.75 << ' ' << h * 0.8 << " Z\"/></g>";
    s << Label(label, w / 2.0, h / 2.0, 26, "#dfe6ee");
    return s.str();
}

// Seamless grass: soft patches and blades scattered by a fixed seed, each drawn once for every
// neighbouring tile too (offsets of one tile in x and y), so whatever crosses an edge comes
// back in on the other side and the tile repeats without a seam.
std::string GrassTile(int w, int h) {
    // A fixed seed makes the grass come out the same on every run. next steps the 32-bit state
    // with unsigned wrap-around, then divides its top 24 bits by 2^24 to get a fraction in [0, 1)
    // scaled to lo..hi.
    uint32_t seed = 20061;
    auto next = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * ((seed >> 8) / 16777216.0);
    };
    // Emits nine copies of the shape, offset by -w, 0 and w in x times -h, 0 and h in y.
    auto wrapped = [w, h](const std::string& shape) {
        std::string copies;
        for (int dy = -h; dy <= h; dy += h)
            for (int dx = -w; dx <= w; dx += w)
                copies += "<g transform=\"translate(" + std::to_string(dx) + ' ' + std::to_string(dy) + ")\">" + shape +
                          "</g>";
        return copies;
    };
    std::ostringstream patches, blades;
    // The order of the calls to next fixes the picture. The patches use the first 72 values, so
    // changing a count or an order changes every blade after it.
    for (int i = 0; i < 18; ++i) {
        // Two patches in every three are dark green.
        const bool dark = i % 3 != 0;
        patches << "<ellipse cx=\"" << next(0, w) << "\" cy=\"" << next(0, h) << "\" rx=\"" << next(14, 34)
                << "\" ry=\"" << next(10, 26) << "\" fill=\"" << (dark ? "#3f8230" : "#5fae45") << "\" opacity=\""
                << (dark ? 0.55 : 0.5) << "\"/>";
    }
    for (int i = 0; i < 260; ++i) {
        // Each blade is a vertical stroke 3 to 6 px long, turned up to 25 degrees either way about
        // its root.
        const double x = next(0, w), y = next(0, h), turn = next(-25, 25), length = next(3, 6);
        blades << "<line x1=\"" << x << "\" y1=\"" << y << "\" x2=\"" << x << "\" y2=\"" << y - length
               << "\" transform=\"rotate(" << turn << ' ' << x << ' ' << y << ")\" stroke=\""
               << (i % 4 == 0 ? "#3f8230" : "#5fae45") << "\" stroke-width=\"1.2\" stroke-linecap=\"round\" opacity=\""
               << next(0.45, 0.85) << "\"/>";
    }
    std::ostringstream s;
    // The filter region spans -w..2w by -h..2h in user units. This keeps neighbour copies from
    // being clipped before their blur spreads into the tile.
    s << "<defs><filter id=\"patch\" filterUnits=\"userSpaceOnUse\" x=\"" << -w << "\" y=\"" << -h
      << "\" width=\"" << 3 * w << "\" height=\"" << 3 * h
      << "\"><feGaussianBlur stdDeviation=\"9\"/></filter></defs>";
    s << "<rect width=\"" << w << "\" height=\"" << h << "\" fill=\"#4f9a3a\"/>";
    // One blur covers all nine patch copies together. Blades stay sharp.
    s << "<g filter=\"url(#patch)\">" << wrapped(patches.str()) << "</g>";
    s << wrapped(blades.str());
    return s.str();
}

using TileDrawer = std::function<std::string(const std::string& label, int w, int h, int tile)>;

// Built on the first call and kept for the program's life. The keys are the styles that
// templates.txt may name. The lambdas turn the tile index into each drawer's state.
const std::map<std::string, TileDrawer>& TileDrawers() {
    static const std::map<std::string, TileDrawer> kDrawers = {
        {"button", [](const std::string& l, int w, int h, int t) { return ButtonTile(l, w, h, t == 1); }},
        {"next", [](const std::string&, int w, int h, int t) { return ArrowTile(true, w, h, t == 1); }},
        {"prev", [](const std::string&, int w, int h, int t) { return ArrowTile(false, w, h, t == 1); }},
        {"toggle", [](const std::string& l, int w, int h, int t) { return ToggleTile(l, w, h, t >= 2, t % 2 == 1); }},
        {"switch-on", [](const std::string&, int w, int h, int) { return SwitchTile(true, w, h); }},
        {"switch-off", [](const std::string&, int w, int h, int) { return SwitchTile(false, w, h); }},
        {"key", [](const std::string& l, int w, int h, int t) { return KeyTile(l, w, h, t % 8); }},
        {"field", [](const std::string&, int w, int h, int) { return FieldTile(w, h, false); }},
        {"field-dark", [](const std::string&, int w, int h, int) { return FieldTile(w, h, true); }},
        {"preview", [](const std::string& l, int w, int h, int) { return PreviewTile(l, w, h); }},
        {"grass", [](const std::string&, int w, int h, int) { return GrassTile(w, h); }},
    };
    return kDrawers;
}

}  // namespace

// Throws if the file cannot be opened. A name given twice keeps its last line. Label words are
// rejoined with single spaces, so runs of blanks collapse. A line with only a name gets an empty
// style, which TemplateSvg then rejects.
std::map<std::string, TemplateUse> ReadTemplateUses(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::map<std::string, TemplateUse> uses;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        TemplateUse use;
        // A successful read yields at least one character, so name[0] exists. Any line whose first
        // word begins with '#' is skipped.
        if (!(words >> name) || name[0] == '#') continue;
        words >> use.style;
        std::string word;
        while (words >> word) use.label += (use.label.empty() ? "" : " ") + word;
        uses[name] = use;
    }
    return uses;
}

// The sheet is one row of tiles, each tile translated t * tileWidth to the right. For example, 3
// tiles of 120x40 give a 360x40 sheet with tiles at x 0, 120 and 240.
std::optional<std::string> TemplateSvg(const TemplateUse& use, int tileWidth, int tileHeight, int tiles) {
    const auto drawer = TileDrawers().find(use.style);
    if (drawer == TileDrawers().end()) return std::nullopt;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << tileWidth * tiles << "\" height=\""
        << tileHeight << "\" viewBox=\"0 0 " << tileWidth * tiles << ' ' << tileHeight << "\">\n";
    for (int t = 0; t < tiles; ++t) {
        svg << "<g transform=\"translate(" << t * tileWidth << " 0)\">"
            << drawer->second(use.label, tileWidth, tileHeight, t) << "</g>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace zb::art
