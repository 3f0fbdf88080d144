// The "Sending score..." notice as the screen shows it, drawn with the real fonts.
#include "online/SendingNotice.h"

#include <gtest/gtest.h>

#include "LoopbackSocket.h"
#include "online/SendScore.h"
#include "support/CapturingCanvas.h"

namespace zb {
namespace {

// The rows of the frame, between `top` and `bottom`, with a pixel of the text's colour inside
// the box.
std::vector<int> TextRows(const std::vector<uint32_t>& frame, const SendingNoticeLayout::Rect& box, int top, int bottom) {
    const Colour text = SendingNoticeFont().colour;
    auto close = [](uint32_t channel, uint8_t want) { return std::abs(static_cast<int>(channel & 0xff) - want) < 40; };
    std::vector<int> rows;
    for (int y = top; y < bottom; ++y)
        for (int x = box.x; x < box.x + box.width; ++x) {
            const uint32_t p = frame[static_cast<size_t>(y * kScreenWidth + x)];
            if (close(p >> 16, text.r) && close(p >> 8, text.g) && close(p, text.b)) {
                rows.push_back(y);
                break;
            }
        }
    return rows;
}

TEST(SendingNotice, TheTextAndTheBarStandInTheMiddleOfTheBox) {
    if (!test::ScreenshotGame::DataBuilt()) GTEST_SKIP() << "the picture containers are not built";
    test::LoopbackSocket silent(true);
    OnlineSettings settings;
    settings.scoreServer = silent.Base();
    test::ScreenshotGame shots;
    // Over the track choice, as after a race's results.
    shots.game.screens.GoTo(gsEnterName);
    shots.game.screens.GoTo(gsChooseTrack);
    shots.runner.Step(27);
    shots.game.scoreSending = std::make_unique<ScoreSender>(settings);
    ASSERT_TRUE(shots.game.scoreSending->Send(shots.game));
    shots.runner.Step(3);
    const std::vector<uint32_t>& frame = shots.Shoot("sending-score");
    ASSERT_EQ(frame.size(), static_cast<size_t>(kScreenWidth * kScreenHeight));

    const SendingNoticeLayout l = LayOutSendingNotice(SendingNoticeFont());
    const std::vector<int> rows = TextRows(frame, l.box, l.box.y, l.bar.y);
    ASSERT_FALSE(rows.empty()) << "no text in the box";
    // The cap line is the first row of ink; the baseline the last row most letters reach
    // (the descender of the g goes lower, and stays clear of the bar).
    const int capLine = rows.front(), lowest = rows.back();
    const int above = capLine - l.box.y, below = l.box.y + l.box.height - (l.bar.y + l.bar.height);
    EXPECT_NEAR(above, below, 3) << "cap line at " << capLine << ", bar at " << l.bar.y;
    EXPECT_GE(l.bar.y - lowest, 4) << "the text runs into the bar";
}

}  // namespace
}  // namespace zb
