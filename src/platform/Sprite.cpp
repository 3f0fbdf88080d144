/*
 * Holds sprites that the engine owns, keeps them in Z order and runs move and draw passes over
 * them. Sort runs lazily, only when Adopt or a Z change has set dirty_. A pass works over a
 * snapshot of pointers, so sprites can be created or killed while it runs. Killing only sets a
 * mark, and the memory is freed by PurgeDead, which waits until no pass is running.
 */
#include "platform/Sprite.h"

#include <algorithm>

namespace zb {

void Sprite::Draw(Canvas& canvas) {
    if (!Visible || image_ == nullptr) return;
    // A scale of 0 is drawn at full size rather than vanishing.
    const float sx = ScaleX == 0.0f ? 1.0f : ScaleX;
    const float sy = ScaleY == 0.0f ? 1.0f : ScaleY;
    DrawParams p;
    p.angle = Angle;
    p.centreX = RotCenterX;
    p.centreY = RotCenterY;
    p.colour = {Red, Green, Blue, Alpha};
    p.mirrorX = MirrorX;
    p.mirrorY = MirrorY;
    canvas.drawTile(*image_, image_->clampTile(PatternIndex), X, Y, static_cast<float>(Width) * sx,
                    static_cast<float>(Height) * sy, p);
}

void Sprite::SetImage(const Picture* picture) {
    image_ = picture;
    // A picture with no tile size keeps the sprite's current Width and Height.
    if (picture != nullptr && picture->tileWidth > 0 && picture->tileHeight > 0) {
        Width = picture->tileWidth;
        Height = picture->tileHeight;
    }
}

void Sprite::SetZ(int z) {
    // Re-sorting is requested only on a real change.
    if (z == z_) return;
    z_ = z;
    engine_->ZChanged();
}

SpriteEngine::~SpriteEngine() = default;

void SpriteEngine::Adopt(std::unique_ptr<Sprite> sprite) {
    // seq_ breaks ties between equal Z values, so the order does not depend on std::sort, which is
    // not stable.
    sprite->seq_ = nextSeq_++;
    sprite->group_ = openGroup_;
    sprites_.push_back(std::move(sprite));
    dirty_ = true;
}

void SpriteEngine::Sort() {
    if (!dirty_) return;
    std::sort(sprites_.begin(), sprites_.end(), [](const auto& a, const auto& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->seq_ < b->seq_;
    });
    dirty_ = false;
}

// Dead sprites that have not been purged yet still count and can be returned.
Sprite* SpriteEngine::SpriteAt(int index) {
    Sort();
    if (index < 0 || index >= SpriteCount()) return nullptr;
    return sprites_[static_cast<size_t>(index)].get();
}

void SpriteEngine::MoveAll() {
    // Sprites created during the pass (skid puffs, say) move from the next pass on.
    ForEachInPass([](Sprite& s) { s.Move(); });
}

void SpriteEngine::DrawAll(Canvas& canvas) {
    ForEachInPass([&canvas](Sprite& s) { s.Draw(canvas); });
}

template <class Action>
void SpriteEngine::ForEachInPass(Action action) {
    Sort();
    // The outermost pass reuses one list, so a frame allocates nothing; a pass started from
    // inside another gets a list of its own.
    std::vector<Sprite*> nested;
    // Creating a sprite during a pass can grow sprites_ but cannot touch the snapshot. A sprite
    // killed during the pass is skipped when the pass reaches it.
    std::vector<Sprite*>& pass = passDepth_ == 0 ? pass_ : nested;
    pass.clear();
    for (auto& s : sprites_) pass.push_back(s.get());
    ++passDepth_;
    for (Sprite* s : pass)
        if (!s->dead_) action(*s);
    --passDepth_;
    if (passDepth_ == 0 && purgePending_) PurgeDead();
}

void SpriteEngine::PurgeDead() {
    // Erasing now would destroy sprites whose pointers a running pass still holds.
    if (passDepth_ > 0) {
        purgePending_ = true;
        return;
    }
    purgePending_ = false;
    std::erase_if(sprites_, [](const auto& s) { return s->dead_; });
}

// Returns the group that was open before, so that SpriteGroupScope can restore it when it ends.
uint32_t SpriteEngine::OpenGroup(uint32_t group) {
    const uint32_t previous = openGroup_;
    openGroup_ = group;
    return previous;
}

// Only marks the sprites; they are freed at the next PurgeDead.
void SpriteEngine::KillGroup(uint32_t group) {
    for (auto& s : sprites_)
        if (s->group_ == group) s->dead_ = true;
}

void SpriteEngine::KillAll() {
    for (auto& s : sprites_) s->dead_ = true;
}

}  // namespace zb
