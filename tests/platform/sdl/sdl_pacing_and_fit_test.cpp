/*
 * Checks the arithmetic that turns elapsed seconds into whole frames and the one that fits a
 * design area into an output of another shape. A pacer carries leftover time from one Advance to
 * the next, so the order of calls within a test matters. The fit is worked out from plain fields
 * set beforehand, with no window needed.
 */
#include <gtest/gtest.h>

#include "platform/sdl/FramePacer.h"
#include "platform/sdl/ViewFit.h"

using platform::FramePacer;
using platform::ViewFit;

namespace {

TEST(FramePacer, StepsOneFramePerSixtiethWithoutDriftOrRunaway) {
  FramePacer pacer;
  // Ten seconds of irregular ticks: the frame count follows the time.
  int frames = 0;
  // The six ticks add up to 0.0879 s and are gone through 100 times: 8.79 s, or about 527 frames.
  const double ticks[] = {0.004, 0.013, 0.0166, 0.020, 0.001, 0.0333};
  double total = 0;
  for (int i = 0; i < 600; ++i) {
    const double t = ticks[i % 6];
    total += t;
    frames += pacer.Advance(t);
  }
  EXPECT_NEAR(frames, total * 60, 1.0);

  FramePacer fresh;
  EXPECT_EQ(fresh.Advance(0.010), 0);
  EXPECT_NEAR(fresh.UntilNext(), 1.0 / 60 - 0.010, 1e-9);
  EXPECT_EQ(fresh.Advance(1.0 / 60 - 0.010), 1) << "a sleep of exactly the rest is one frame";
  EXPECT_EQ(fresh.Advance(-5), 0) << "time never runs backwards";
}

TEST(FramePacer, AStallCatchesUpAFewFramesThenDropsTheRest) {
  FramePacer pacer;
  // Three seconds would be 180 frames; the count is capped and the excess forgotten.
  EXPECT_EQ(pacer.Advance(3.0), FramePacer::kMaxCatchUp);
  EXPECT_EQ(pacer.Advance(0.0), 0) << "the stalled seconds are not owed afterwards";
  EXPECT_EQ(pacer.Advance(1.0 / 60), 1);
}

TEST(ViewFit, DesignAreaIsLetterboxedIntoAnyOutput) {
  struct Case {
    int w, h;
    float scale, left, top;
  };
  // For 1920x1080 the height decides: min(1920/640, 1080/960) = 1.125, so the area is 720 wide and
  // (1920 - 720) / 2 = 600 is left at each side.
  const Case cases[] = {
      {640, 960, 1.0f, 0, 0},    {480, 720, 0.75f, 0, 0},  {1920, 1080, 1.125f, 600, 0},
      {640, 1280, 1.0f, 0, 160}, {1280, 1920, 2.0f, 0, 0},
  };
  for (const Case& c : cases) {
    ViewFit fit;
    fit.outputWidth = c.w;
    fit.outputHeight = c.h;
    EXPECT_FLOAT_EQ(fit.Scale(), c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(fit.Left(), c.left) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(fit.Top(), c.top) << c.w << "x" << c.h;
    float sx, sy;
    fit.WorldToScreen(-320, 480, &sx, &sy);  // top left of the design area
    EXPECT_FLOAT_EQ(sx, c.left);
    EXPECT_FLOAT_EQ(sy, c.top);
    fit.WorldToScreen(0, 0, &sx, &sy);
    EXPECT_FLOAT_EQ(sx, c.w / 2.0f);
    EXPECT_FLOAT_EQ(sy, c.h / 2.0f);
  }
}

TEST(ViewFit, ScreenToWorldUndoesWorldToScreenWithYUp) {
  // The centre is off the origin on both axes, so an inverse that forgot it would miss.
  ViewFit fit;
  fit.viewWidth = 320;
  fit.viewHeight = 480;
  fit.centreX = 100;
  fit.centreY = -50;
  fit.outputWidth = 1000;
  fit.outputHeight = 600;
  float sx, sy, wx, wy;
  fit.WorldToScreen(130, 20, &sx, &sy);
  fit.ScreenToWorld(sx, sy, &wx, &wy);
  EXPECT_NEAR(wx, 130, 1e-3);
  EXPECT_NEAR(wy, 20, 1e-3);
  float upX, upY;
  fit.WorldToScreen(130, 21, &upX, &upY);
  EXPECT_LT(upY, sy) << "world y up is screen y down";
}

}  // namespace
