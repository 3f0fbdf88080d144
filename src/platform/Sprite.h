#pragma once
// Sprite base and sprite engine. Pure C++: drawing goes through Canvas.
//
// The engine owns every sprite. It keeps them ordered by Z (ties in creation order) and
// moves and draws them in that order. A sprite marked dead stays until the next PurgeDead.
// A sprite belongs to the group that was open when it was made (SpriteGroupScope), so that
// whoever opened the group can remove everything made for it, however it was made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace zb {

class SpriteEngine;

class Sprite {
public:
    explicit Sprite(SpriteEngine& engine) : engine_(&engine) {}
    virtual ~Sprite() = default;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Per-frame behaviour; the base does nothing.
    virtual void Move() {}
    // Draws the current tile at (X, Y) with size, rotation, scale, colour and mirroring.
    virtual void Draw(Canvas& canvas);

    // Picture: width and height become the picture's tile size. Null keeps the size.
    void SetImage(const Picture* picture);
    const Picture* Image() const { return image_; }

    void SetZ(int z);
    int Z() const { return z_; }

    void SetPatternIndex(int index) { PatternIndex = index; }

    // Marks the sprite for removal at the next PurgeDead.
    void Dead() { dead_ = true; }
    bool IsDead() const { return dead_; }

    SpriteEngine& Engine() const { return *engine_; }
    uint32_t Group() const { return group_; }

    // Lets game code ask "is this a road piece?" without RTTI; values are the game's own.
    uint32_t Tag = 0;

    float X = 0.0f;  // top-left corner, screen pixels
    float Y = 0.0f;
    int Width = 10;
    int Height = 10;
    int PatternIndex = 0;
    float Angle = 0.0f;  // degrees, clockwise on screen
    float RotCenterX = 0.5f;
    float RotCenterY = 0.5f;
    float ScaleX = 1.0f;  // 0 is drawn as 1
    float ScaleY = 1.0f;
    uint8_t Red = 255, Green = 255, Blue = 255, Alpha = 255;
    bool MirrorX = false;
    bool MirrorY = false;
    bool Visible = true;
    std::string Name;

private:
    friend class SpriteEngine;
    SpriteEngine* engine_;
    const Picture* image_ = nullptr;
    int z_ = 0;
    uint64_t seq_ = 0;
    uint32_t group_ = 0;
    bool dead_ = false;
};

class SpriteEngine {
public:
    SpriteEngine() = default;
    SpriteEngine(const SpriteEngine&) = delete;
    SpriteEngine& operator=(const SpriteEngine&) = delete;
    ~SpriteEngine();

    // Creates a sprite owned by the engine. The constructor receives the engine first.
    template <class T, class... Args>
    T* Create(Args&&... args) {
        auto sprite = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* raw = sprite.get();
        Adopt(std::move(sprite));
        return raw;
    }

    void MoveAll();
    void DrawAll(Canvas& canvas);
    // Frees dead sprites. Inside a MoveAll or DrawAll pass the purge waits for the pass to end.
    void PurgeDead();
    void KillAll();  // marks every sprite dead

    // A group no sprite belongs to yet. Group 0 is the engine's own: sprites made outside any group.
    uint32_t NewGroup() { return ++lastGroup_; }
    // Opens a group for the sprites made from now on; returns the group that was open.
    uint32_t OpenGroup(uint32_t group);
    // Marks every sprite of a group dead.
    void KillGroup(uint32_t group);

    int SpriteCount() const { return static_cast<int>(sprites_.size()); }
    // The sprite at an index of the Z order.
    Sprite* SpriteAt(int index);

    void ZChanged() { dirty_ = true; }

private:
    void Adopt(std::unique_ptr<Sprite> sprite);
    void Sort();
    // Runs an action on every live sprite in Z order; sprites made meanwhile wait for the next pass.
    template <class Action>
    void ForEachInPass(Action action);

    std::vector<std::unique_ptr<Sprite>> sprites_;
    std::vector<Sprite*> pass_;
    uint64_t nextSeq_ = 0;
    uint32_t lastGroup_ = 0;
    uint32_t openGroup_ = 0;
    bool dirty_ = false;
    int passDepth_ = 0;
    bool purgePending_ = false;
};

// Keeps a group open for the sprites made during its lifetime.
class SpriteGroupScope {
public:
    SpriteGroupScope(SpriteEngine& engine, uint32_t group) : engine_(engine), previous_(engine.OpenGroup(group)) {}
    ~SpriteGroupScope() { engine_.OpenGroup(previous_); }
    SpriteGroupScope(const SpriteGroupScope&) = delete;
    SpriteGroupScope& operator=(const SpriteGroupScope&) = delete;

private:
    SpriteEngine& engine_;
    uint32_t previous_;
};

}  // namespace zb
