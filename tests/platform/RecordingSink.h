/*
 * Turns each InputSink call into one text line in events, so a test can compare what reached the
 * sink against an expected list of strings.
 */
#pragma once
// An InputSink that writes down what it was given, one short line per event.
#include <string>
#include <vector>

#include "platform/InputSink.h"

namespace zb::testing {

struct RecordingSink : InputSink {
    void KeyDown(int vk) override { events.push_back("down " + std::to_string(vk)); }
    void KeyUp(int vk) override { events.push_back("up " + std::to_string(vk)); }
    void PadDown(int input) override { events.push_back("pad down " + std::to_string(input)); }
    void PadUp(int input) override { events.push_back("pad up " + std::to_string(input)); }
    void FocusLost() override { events.push_back("focus lost"); }
    // The character itself follows the word, so typing a gives "text a".
    void TextInput(char c) override { events.push_back(std::string("text ") + c); }
    void MouseMove(int x, int y) override { events.push_back("move " + Pos(x, y)); }
    void MouseDown(int x, int y) override { events.push_back("press " + Pos(x, y)); }
    void MouseUp(int x, int y) override { events.push_back("release " + Pos(x, y)); }
    void CloseRequested() override { events.push_back("close"); }

    // Formats a position as "x,y" with no space: Pos(3, 4) gives "3,4".
    static std::string Pos(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    // Hands over the recorded lines and leaves events empty, so the next check sees only newer
    // events.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

}  // namespace zb::testing
