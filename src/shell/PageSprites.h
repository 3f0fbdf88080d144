#pragma once
// The sprites one screen makes: each is made in the screen's own sprite group, and all of
// them are removed when the screen goes, so no pointer to one of them outlives it.
#include <utility>

#include "platform/Sprite.h"

namespace zb {

class PageSprites {
public:
    explicit PageSprites(SpriteEngine& engine) : engine_(engine), group_(engine.NewGroup()) {}
    ~PageSprites() { Clear(); }
    PageSprites(const PageSprites&) = delete;
    PageSprites& operator=(const PageSprites&) = delete;

    template <class T, class... Args>
    T* Create(Args&&... args) {
        SpriteGroupScope scope(engine_, group_);
        return engine_.Create<T>(std::forward<Args>(args)...);
    }

    // Removes every sprite of the screen now.
    void Clear() {
        engine_.KillGroup(group_);
        engine_.PurgeDead();
    }

private:
    SpriteEngine& engine_;
    uint32_t group_;
};

}  // namespace zb
