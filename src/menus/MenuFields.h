#pragma once
// Fields the menu pages share (page frame, pointer, pictures, buttons, edit box).
namespace zb {

struct MenuFields {};

}  // namespace zb
