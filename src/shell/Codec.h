#pragma once
// The text codec of the settings files and the score record: 8-bit characters re-grouped
// into 5-bit letters of a 32-letter alphabet. No key; filling happens on the left.
#include <string>
#include <string_view>

namespace zb {

// 32 distinct capital letters and digits; position v stands for the 5-bit value v.
// The score server uses the same alphabet.
inline constexpr std::string_view CodeAlphabet = "QZ7KD2WMX4RJA9FTC6HNB3VLE8GUP5SY";

std::string TextToBits(std::string_view text);
std::string BitsToLetters(std::string_view bits);
std::string LettersToBits(std::string_view letters);
std::string BitsToText(std::string_view bits);

std::string EncodeLine(std::string_view text);
std::string DecodeLine(std::string_view line);

}  // namespace zb
