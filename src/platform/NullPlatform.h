#pragma once
// Platform services that need no display and no sound card: for tests, benchmarks and the
// headless race runner. They record what the game asked of them.
#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/Window.h"

namespace zb {

class NullCanvas : public Canvas {
public:
    void clear() override {}
    void beginScene() override { ++scenesBegun; }
    void endScene() override { ++framesPresented; }
    void drawTile(const Picture&, int, float, float, float, float, const DrawParams&) override { ++tilesDrawn; }
    void drawText(const FontSpec&, int, int, std::string_view text) override { texts.emplace_back(text); }
    // A plausible width so layouts that centre text behave: 0.6 x size per character.
    int textWidth(const FontSpec& font, std::string_view text) override {
        return static_cast<int>(text.size()) * (font.size * 6 / 10 > 0 ? font.size * 6 / 10 : 1);
    }
    void fillRect(int, int, int, int, Colour) override {}

    int scenesBegun = 0;
    int framesPresented = 0;
    long tilesDrawn = 0;
    std::vector<std::string> texts;  // cleared by whoever reads it
};

class RecordingAudio : public Audio {
public:
    void playEffect(std::string_view name) override { calls.push_back("effect:" + std::string(name)); }
    void playMusic(std::string_view name) override { calls.push_back("play:" + std::string(name)); }
    void stopMusic(std::string_view name) override { calls.push_back("stop:" + std::string(name)); }
    void unloadMusic(std::string_view name) override { calls.push_back("unload:" + std::string(name)); }
    void setVolumes(int music, int effects) override {
        calls.push_back("volumes:" + std::to_string(music) + "," + std::to_string(effects));
    }
    void setPaused(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void setVoice(DrivingVoice voice, double level, double pitch) override {
        voices[static_cast<size_t>(voice)] = {level, pitch};
    }
    std::vector<std::string> calls;
    struct VoiceSetting {
        double level = 0, pitch = 1;
    };
    std::array<VoiceSetting, kDrivingVoiceCount> voices{};  // the latest setting of each
};

class HeadlessWindow : public Window {
public:
    void setFullScreen(bool on) override {
        fullScreen = on;
        ++modeChanges;
    }
    bool isFullScreen() const override { return fullScreen; }
    Point mousePosition() const override { return mouse; }
    void messageBox(std::string_view text) override {
        messages.emplace_back(text);
        std::cerr << "[message] " << text << "\n";
    }
    void close() override { closed = true; }
    bool closeRequested() const override { return closed; }
    // No display to follow.
    bool setVsync(bool on) override {
        vsyncWanted = on;
        return false;
    }

    bool fullScreen = false;
    bool vsyncWanted = false;
    int modeChanges = 0;
    bool closed = false;
    Point mouse{};
    std::vector<std::string> messages;
};

}  // namespace zb
