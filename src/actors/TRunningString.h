#pragma once
// The greeting that scrolls along the top of the menu pages, one character at a time, at a
// pace that follows the width of the letters. It has no picture: the pages draw Window.
#include <string>
#include <string_view>

#include "platform/Sprite.h"

namespace zb {

struct Game;

class TRunningString : public Sprite {
public:
    static constexpr size_t kWindowLength = 100;
    // Ends every message: blanks, the rights notice, blanks, a farewell.
    static std::string_view Credits();

    explicit TRunningString(SpriteEngine& engine, Game& game);

    void Move() override;

    // Replaces the message (the name entry rebuilds it); the window shows its beginning.
    void SetText(std::string text);

    std::string Text;
    std::string Window;
    int ScrollTimer = 0;
    int WidthOfW = 0;
    int LastCharWidth = 0;

private:
    int Step() const;

    Game& game_;
};

}  // namespace zb
