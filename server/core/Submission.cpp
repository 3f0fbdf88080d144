/*
 * Checks a decoded score record against SubmissionRules and turns it into a Submission or a
 * refusal reason. The record must hold exactly seven key=value fields in a fixed order. The fields
 * are then checked in turn (type, key, filler, token, score, both texts), and the first failure's
 * reason is returned. Score and PrintableText do the numeric and UTF-8 checks. The result copies
 * the views into owned strings, because the record's storage belongs to the caller.
 */
#include "Submission.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <vector>

namespace zb::server {
namespace {

// The keys in the order a record must list them. Field names the same positions: kToken is the p
// field and kFill is the z field.
constexpr std::array<std::string_view, 7> kFieldKeys = {"type", "name", "score", "key", "p", "add", "z"};
enum Field { kType, kName, kScore, kKey, kToken, kAdd, kFill };

// Returns one more part than there are separators, so "a|b|" gives "a", "b" and "", and an empty
// text gives a single empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The values of the seven fields, when every field carries its own key in its own place.
std::optional<std::array<std::string_view, 7>> FieldValues(std::string_view record) {
    const std::vector<std::string_view> fields = Split(record, '|');
    if (fields.size() != kFieldKeys.size()) return std::nullopt;
    std::array<std::string_view, 7> values;
    for (size_t i = 0; i < fields.size(); ++i) {
        const size_t equals = fields[i].find('=');
        // Only the first '=' separates key from value, so a value may itself contain '='. A key in
        // the wrong place refuses the whole record.
        if (equals == std::string_view::npos || fields[i].substr(0, equals) != kFieldKeys[i]) return std::nullopt;
        values[i] = fields[i].substr(equals + 1);
    }
    return values;
}

std::optional<int64_t> Score(std::string_view digits, int64_t maxScore) {
    // Eighteen digits always fit an int64_t, since 10^18 − 1 is below 2^63 − 1 ≈ 9.22·10^18.
    // Leading zeros count toward the 18.
    if (digits.empty() || digits.size() > 18 || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return std::nullopt;
    int64_t value = 0;
    // Cannot fail here, because the text is already known to be 1 to 18 digits.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (value > maxScore) return std::nullopt;
    return value;
}

// Well-formed UTF-8 without control characters, so the leaderboard page can show it as it is.
bool PrintableText(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length;
        uint32_t codepoint;
        // The lead byte gives the sequence length and the top bits of the code point; a stray
        // continuation byte or an invalid lead byte is refused.
        if (lead < 0x80) length = 1, codepoint = lead;
        else if ((lead & 0xE0) == 0xC0) length = 2, codepoint = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0) length = 3, codepoint = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0) length = 4, codepoint = lead & 0x07;
        else return false;
        // A sequence cut off by the end of the text is refused.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms: C0 80 decodes to 0, but a two-byte form must be at least 0x80.
        // Values past U+10FFFF and UTF-16 surrogates are refused as well.
        if (codepoint < kSmallest[length] || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF))
            return false;
        // C0 controls, DEL and C1 controls are refused.
        if (codepoint < 0x20 || (codepoint >= 0x7F && codepoint < 0xA0)) return false;
        i += length;
    }
    return true;
}

}  // namespace

std::variant<Submission, std::string> ParseSubmission(std::string_view record, const SubmissionRules& rules) {
    const auto values = FieldValues(record);
    if (!values) return std::string("malformed record");
    const auto& v = *values;
    if (v[kType] != "0") return std::string("unknown record type");
    if (v[kKey] != rules.key) return std::string("wrong key");
    // z holds up to four '0' characters and nothing else; an empty z passes.
    if (v[kFill].size() > 4 || v[kFill].find_first_not_of('0') != std::string_view::npos)
        return std::string("malformed record");
    // Only emptiness is checked here; whether the token was issued is decided when it is redeemed.
    if (v[kToken].empty()) return std::string("no token");
    const auto score = Score(v[kScore], rules.maxScore);
    if (!score) return std::string("bad score");
    // maxTextBytes counts bytes, not characters, so multi-byte UTF-8 names reach the limit sooner.
    for (std::string_view text : {v[kName], v[kAdd]})
        if (text.size() > rules.maxTextBytes || !PrintableText(text)) return std::string("bad text");
    return Submission{std::string(v[kName]), *score, std::string(v[kToken]), std::string(v[kAdd])};
}

}  // namespace zb::server
