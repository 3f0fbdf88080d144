#pragma once
// Pictures drawn from a template plus a label: buttons, switches, key caps, edit fields and
// preview frames. "assets/pictures/templates.txt" says which picture uses which template.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace zb::art {

struct TemplateUse {
    std::string style;  // button, next, prev, switch-on, switch-off, key, field, preview
    std::string label;
};

// Lines "name style label words..."; blank lines and "#" lines are skipped.
std::map<std::string, TemplateUse> ReadTemplateUses(const std::filesystem::path& file);

// The SVG of a whole sheet of `tiles` tiles of tileWidth x tileHeight, or nothing for an
// unknown style.
std::optional<std::string> TemplateSvg(const TemplateUse& use, int tileWidth, int tileHeight, int tiles);

}  // namespace zb::art
