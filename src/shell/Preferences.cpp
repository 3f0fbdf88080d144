/*
 * Converts preferences to and from the lines of a "key = value" text file. Writing emits a
 * comment, the five settings, then one key line and one pad line per race action. Reading starts
 * from defaults and skips blank, comment and '='-less lines. It hands key.* and pad.* lines to a
 * bindings reader and the rest to a table of setting readers. A value that fails to parse keeps
 * the default, and bindings that end up invalid fall back to the defaults as a whole.
 */
#include "shell/Preferences.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <sstream>

#include "platform/TextFile.h"
#include "shell/InputNames.h"

namespace zb {

namespace {

constexpr std::string_view kKeyPrefix = "key.";
constexpr std::string_view kPadPrefix = "pad.";
// Far more than the file ever holds; a huge or damaged file costs little to read.
constexpr LineLimits kLimits{.maxLines = 200, .maxLineLength = 256};

constexpr std::pair<Difficulty, std::string_view> kDifficultyNames[] = {
    {Difficulty::Easy, "Easy"}, {Difficulty::Normal, "Normal"}, {Difficulty::Hard, "Hard"}};

std::string_view Trim(std::string_view text) {
    // Strips spaces, tabs and carriage returns; an all-blank line becomes empty.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<int> ParseVolume(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: "7x" or a value that overflows int gives nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 0 || value > Preferences::kMaxVolume) return std::nullopt;
    return value;
}

std::optional<bool> ParseSwitch(std::string_view text) {
    // Only these exact lowercase words count.
    if (text == "on") return true;
    if (text == "off") return false;
    return std::nullopt;
}

std::string SwitchText(bool on) { return on ? "on" : "off"; }

// Space-separated input names; nothing when a name is unknown or there are too many.
std::optional<ActionBindings::Inputs> ParseInputs(std::string_view text, const std::function<int(std::string_view)>& code) {
    ActionBindings::Inputs inputs{};
    std::istringstream words{std::string(text)};
    std::string word;
    size_t count = 0;
    while (words >> word) {
        const int input = code(word);
        // An unknown name (code 0), or more names than the array holds, rejects the whole line.
        if (input == 0 || count == inputs.size()) return std::nullopt;
        inputs[count++] = input;
    }
    // An empty value is rejected too, so a line cannot leave an action unbound.
    if (count == 0) return std::nullopt;
    return inputs;
}

template <class Name>
std::string InputsText(const ActionBindings::Inputs& inputs, Name name) {
    std::string text;
    for (int input : inputs) {
        // The first 0 ends the list.
        if (input == 0) break;
        if (!text.empty()) text += ' ';
        text += name(input);
    }
    return text;
}

std::optional<RaceAction> ActionNamed(std::string_view name) {
    for (const RaceActionInfo& info : RaceActions())
        if (info.name == name) return info.action;
    return std::nullopt;
}

// One kind of bindings (keys or pad) being read: damaged lines keep the defaults.
struct BindingsReader {
    std::string_view prefix;
    std::function<int(std::string_view)> code;
    ActionBindings bindings;

    bool Take(std::string_view key, std::string_view value) {
        // Any key with the prefix is claimed, even with an unknown action or a bad value, so it
        // never reaches the settings table.
        if (!key.starts_with(prefix)) return false;
        const auto action = ActionNamed(key.substr(prefix.size()));
        const auto inputs = ParseInputs(value, code);
        if (action && inputs) bindings.set(*action, *inputs);
        return true;
    }
    // If the bindings read are not valid as a whole, every action takes the fallback, not just the
    // damaged ones.
    ActionBindings Result(const ActionBindings& fallback) const { return bindings.valid() ? bindings : fallback; }
};

using SettingReader = std::function<void(Preferences&, std::string_view)>;

template <class T, class Parse>
SettingReader Reads(T Preferences::*field, Parse parse) {
    return [field, parse](Preferences& p, std::string_view value) {
        // A value that fails to parse leaves the field as it was; a later line for the same key
        // overrides an earlier one.
        if (const auto parsed = parse(value)) p.*field = *parsed;
    };
}

std::optional<Difficulty> ParseDifficulty(std::string_view text) {
    for (const auto& [difficulty, name] : kDifficultyNames)
        if (name == text) return difficulty;
    return std::nullopt;
}

const std::vector<std::pair<std::string_view, SettingReader>>& Settings() {
    // Built once, on first use.
    static const std::vector<std::pair<std::string_view, SettingReader>> table = {
        {"music_volume", Reads(&Preferences::musicVolume, ParseVolume)},
        {"effects_volume", Reads(&Preferences::effectsVolume, ParseVolume)},
        {"vsync", Reads(&Preferences::vsync, ParseSwitch)},
        {"difficulty", Reads(&Preferences::difficulty, ParseDifficulty)},
        {"pause_on_focus_loss", Reads(&Preferences::pauseOnFocusLoss, ParseSwitch)},
    };
    return table;
}

}  // namespace

std::string_view DifficultyName(Difficulty difficulty) {
    for (const auto& [d, name] : kDifficultyNames)
        if (d == difficulty) return name;
    return "";
}

std::vector<std::string> PreferencesLines(const Preferences& p) {
    // The settings come in a fixed order; reading accepts them in any order.
    std::vector<std::string> lines = {
        "# Zorbeline preferences",
        "music_volume = " + std::to_string(p.musicVolume),
        "effects_volume = " + std::to_string(p.effectsVolume),
        "vsync = " + SwitchText(p.vsync),
        "difficulty = " + std::string(DifficultyName(p.difficulty)),
        "pause_on_focus_loss = " + SwitchText(p.pauseOnFocusLoss),
    };
    for (const RaceActionInfo& info : RaceActions())
        lines.push_back(std::string(kKeyPrefix) + std::string(info.name) + " = " +
                        InputsText(p.keys.of(info.action), KeyName));
    for (const RaceActionInfo& info : RaceActions())
        lines.push_back(std::string(kPadPrefix) + std::string(info.name) + " = " +
                        InputsText(p.pad.of(info.action), [](int input) { return std::string(PadInputName(input)); }));
    return lines;
}

Preferences ParsePreferences(const std::vector<std::string>& lines) {
    Preferences p;
    // Both readers start from the default bindings, so actions the file does not name keep them.
    BindingsReader keys{kKeyPrefix, KeyFromName, p.keys};
    BindingsReader pad{kPadPrefix, PadInputFromName, p.pad};
    for (const std::string& line : lines) {
        const std::string_view text = Trim(line);
        const auto equals = text.find('=');
        // The line is split at the first '=', so a value may itself contain '='.
        if (text.empty() || text.front() == '#' || equals == std::string_view::npos) continue;
        const std::string_view key = Trim(text.substr(0, equals));
        const std::string_view value = Trim(text.substr(equals + 1));
        // Key bindings are tried first, then pad bindings, then the settings; an unknown key is
        // ignored.
        if (keys.Take(key, value) || pad.Take(key, value)) continue;
        const auto& table = Settings();
        const auto it = std::find_if(table.begin(), table.end(), [&](const auto& s) { return s.first == key; });
        if (it != table.end()) it->second(p, value);
    }
    p.keys = keys.Result(p.keys);
    p.pad = pad.Result(p.pad);
    return p;
}

Preferences ReadPreferences(const std::filesystem::path& file) {
    const auto lines = ReadLines(file, kLimits);
    // A file that cannot be read gives the defaults.
    return lines ? ParsePreferences(*lines) : Preferences{};
}

bool WritePreferences(const std::filesystem::path& file, const Preferences& preferences) {
    return WriteLinesReplacing(file, PreferencesLines(preferences));
}

}  // namespace zb
