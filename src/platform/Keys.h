#pragma once
// Windows virtual-key codes: the game's key tables are indexed by them.
namespace zb::vk {

constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18;  // Alt
constexpr int Pause = 19;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Prior = 33;
constexpr int Next = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Key0 = 48;  // '0'..'9' are 48..57
constexpr int KeyA = 65;  // 'A'..'Z' are 65..90
constexpr int KeyP = 80;
constexpr int KeyZ = 90;
constexpr int Numpad0 = 96;  // keypad '0'..'9' are 96..105
constexpr int Numpad9 = 105;
constexpr int F1 = 112;   // F1..F12 are 112..123
constexpr int F12 = 123;

constexpr int Count = 256;

}  // namespace zb::vk
