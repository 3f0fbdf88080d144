// The whole game starts headless and runs frames without a display or a sound card.
#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

namespace zb {
namespace {

TEST(Smoke, StartsAndRuns200Frames) {
    test::HeadlessGame h(test::HeadlessGame::DataBuilt() ? test::Pictures::Built : test::Pictures::Stub);
    h.Start();
    EXPECT_EQ(h.runner.Step(200), 200);
    EXPECT_TRUE(h.window.messages.empty());
    FormDestroy(h.game);
}

}  // namespace
}  // namespace zb
