/*
 * Checks the small picture drawn for a track by sampling single pixels against fixed colours.
 * PixelAt packs the first three bytes of a four-byte pixel into one 0xRRGGBB-style number, first
 * byte highest. One test compiles the ring and finds road on both straights and grass inside and
 * in the margin; the other checks the picture shown for a broken track.
 */
#include "track/TrackPreview.h"

#include <gtest/gtest.h>

#include "track/TrackCompiler.h"

namespace zb::tracks {
namespace {

uint32_t PixelAt(const Rgba& picture, int x, int y) {
    // Rows are width pixels of four bytes each; the size_t cast keeps the multiplication out of
    // int range.
    const uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

TEST(TrackPreview, ShowsTheRoadScaledIntoThePicture) {
    const CompiledTrack ring = CompileTrack("grid\nF---7\n|...|\nL---J\nend\nstart 2 0 right\n", "ring.trk",
                                            TrackUse::Race);
    ASSERT_TRUE(ring.ok()) << ring.error;
    const Rgba preview = RenderPreview(ring.items);
    ASSERT_EQ(preview.width, kPreviewWidth);
    ASSERT_EQ(preview.height, kPreviewHeight);
    // 5 x 3 cells fill the width less the margins: the top straight's middle is at (128, 66),
    // the grass inside the ring at (128, 112), the left straight at (35, 112).
    constexpr uint32_t kAsphalt = 0x5a5d63;
    EXPECT_EQ(PixelAt(preview, 128, 66), kAsphalt);
    EXPECT_NE(PixelAt(preview, 128, 112), kAsphalt);
    EXPECT_EQ(PixelAt(preview, 35, 112), kAsphalt);
    EXPECT_NE(PixelAt(preview, 6, 112), kAsphalt) << "the margin is grass";
}

TEST(TrackPreview, TheStandInShowsARoadBrokenOffByABarrier) {
    const Rgba standIn = RenderBrokenTrackPreview();
    EXPECT_EQ(PixelAt(standIn, 30, kPreviewHeight / 2), 0x5a5d63u);
    EXPECT_NE(PixelAt(standIn, kPreviewWidth / 2 + 4, kPreviewHeight / 2), 0x5a5d63u) << "the gap";
    bool red = false;
    for (int y = 0; y < kPreviewHeight; ++y)
        for (int x = 0; x < kPreviewWidth; ++x) red = red || PixelAt(standIn, x, y) == 0xd8322a;
    EXPECT_TRUE(red) << "the barrier";
}

}  // namespace
}  // namespace zb::tracks
