/*
 * Checks the arithmetic that settles a strip of pages, with positions from 0 to 1, on one page. A
 * drag runs from beginDrag to endDrag, which picks the target page; step then moves the position
 * frame by frame until it lands, while jump and glideTo choose a page without a drag.
 */
#include "game/shell/page_snap.h"

#include <gtest/gtest.h>

#include <vector>

namespace mervalo {
namespace {

// Nine pages lie 1/8 apart, and multiples of 1/8 are exact in binary, so these tests can compare
// positions and halfway ties without a tolerance.
const std::vector<float> kNine = pagePositions(9);

TEST(PageSnap, NinePagesSitEvenlyFromZeroToOne) {
  EXPECT_EQ(kNine, (std::vector<float>{0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1}));
  EXPECT_EQ(pagePositions(1), std::vector<float>{0});
  EXPECT_TRUE(pagePositions(0).empty());
}

TEST(PageSnap, ReleaseSettlesOnTheNearestPageAndAHalfwayTieOnTheLowerOne) {
  struct Case {
    float released;
    int page;
  };
  const Case cases[] = {
      {0.0f, 0},
      {0.0624f, 0},
      {0.0625f, 0} /* halfway 0 | 1 */,
      {0.0626f, 1},
      {0.5625f, 4} /* halfway 4 | 5 */,
      {0.563f, 5},
      {0.9375f, 7} /* halfway 7 | 8 */,
      {1.0f, 8},
      {-0.2f, 0},
      {1.3f, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(nearestPage(kNine, c.released), c.page) << c.released;
  // With no pages there is no index to give, and -1 says so.
  EXPECT_EQ(nearestPage({}, 0.5f), -1);
}

TEST(PageSnap, FlingCarriesTheDragOnBySensitivityWithinTheStrip) {
  struct Case {
    float start, released, sensitivity;
    int page;
  };
  const Case cases[] = {
      {0.0f, 0.3f, 0, 2},    // no fling: the page nearest the finger's release
      {0.25f, 0.36f, 0, 3},  // a short swipe past halfway still turns the page
      {0.25f, 0.3f, 0, 2},   // one short of halfway springs back
      {0.0f, 0.25f, 1, 4},   // the drag's length again: 0.5
      {0.5f, 0.9f, 2, 8},    // 1.7, kept on the strip
      {0.5f, 0.1f, 2, 0},    // -0.7, kept on the strip
  };
  for (const Case& c : cases) {
    PageSnap snap(9, {4, c.sensitivity});
    snap.beginDrag(c.start);
    EXPECT_EQ(snap.endDrag(c.released), c.page) << c.start << " " << c.released << " " << c.sensitivity;
    EXPECT_EQ(snap.currentPage(), c.page);
  }
}

// Frame lengths that add up exactly in binary, so "0.25 s" is not left to rounding.
TEST(PageSnap, GlideClosesInAndLandsOnTheFirstFrameAQuarterSecondAfterRelease) {
  struct Case {
    float dt;
    int landingFrame;
  };
  // The landing frame is the first whose summed time reaches 0.25: 16/64 and 8/32 hit it exactly,
  // three frames of 0.1 pass it at 0.3, and one long frame is enough by itself.
  for (const Case c : {Case{1.0f / 64, 16}, Case{1.0f / 32, 8}, Case{0.1f, 3}, Case{0.25f, 1}, Case{2, 1}}) {
    SCOPED_TRACE(c.dt);
    PageSnap snap(9, {4, 0});
    snap.beginDrag(0.5f);
    // 0.67 is 0.045 from page 5 at 0.625 and 0.08 from page 6 at 0.75.
    ASSERT_EQ(snap.endDrag(0.67f), 5);
    float position = 0.67f;
    int frame = 0;
    while (snap.gliding()) {
      const auto next = snap.step(position, c.dt);
      ASSERT_TRUE(next);
      ++frame;
      EXPECT_GE(*next, 0.625f - 1e-6f) << "never past the page";
      EXPECT_LE(*next, position) << "always closer";
      position = *next;
    }
    EXPECT_EQ(frame, c.landingFrame);
    // Exact equality: the last step returns the page's own position, so no small error is left
    // behind.
    EXPECT_EQ(position, 0.625f);
    EXPECT_FALSE(snap.step(position, c.dt)) << "resting: the strip is left alone";
  }
}

TEST(PageSnap, NothingGlidesWhileTheFingerIsDown) {
  PageSnap snap(9, {4, 0});
  EXPECT_FALSE(snap.step(0.3f, 0.1f)) << "resting at the start";
  snap.beginDrag(0.3f);
  EXPECT_FALSE(snap.step(0.3f, 0.1f));
  EXPECT_FALSE(snap.glideTo(2)) << "no turn under the finger";
}

TEST(PageSnap, AJumpEndsTheGlideSoTheStripStaysOnTheNewPage) {
  PageSnap snap(9, {4, 0});
  snap.beginDrag(0.0f);
  snap.endDrag(0.1f);
  ASSERT_TRUE(snap.gliding());
  // The jump hands back the position to apply, 6/8. A page outside the strip gives nothing and
  // leaves the current page alone.
  EXPECT_EQ(snap.jump(6), 0.75f);
  EXPECT_EQ(snap.currentPage(), 6);
  EXPECT_FALSE(snap.step(0.75f, 0.01f));
  EXPECT_FALSE(snap.jump(9));
  EXPECT_FALSE(snap.jump(-1));
  EXPECT_EQ(snap.currentPage(), 6);
}

TEST(PageSnap, TurnsGlideToANeighbourAndStopAtTheEnds) {
  PageSnap snap(9, {4, 0});
  EXPECT_TRUE(snap.glideTo(1));
  EXPECT_EQ(snap.target(), 0.125f);
  EXPECT_FALSE(snap.glideTo(9));
  EXPECT_FALSE(snap.glideTo(-1));
  // The target counts as the current page as soon as the glide begins, and refused turns do not
  // change it.
  EXPECT_EQ(snap.currentPage(), 1);
}

}  // namespace
}  // namespace mervalo
