/*
 * Checks how the UI fits screens of different shapes, first as plain arithmetic and then in a
 * booted scene. One table of screens feeds both parameterized tests: the first calls the static
 * size functions directly, while the second builds a UI root, a board and a child of the board,
 * runs a step and reads back the resulting scales and positions. A separate test covers a
 * landscape and a zero size, which the table leaves out.
 */
#include <gtest/gtest.h>

#include "platform/draw/Viewport.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Camera.h"
#include "ui/UiFixture.h"
#include "ui/views/MyUIRoot.h"

namespace {

struct Screen {
  int width, height;
  float cameraSize;
  // The divisions drop fractions: for 1080 x 1920, 1920 * 640 / 1080 gives 1137, so the heights
  // are (1137 - 980) / 2 = 78 and (1137 - 1065) / 2 = 36.
  int magicNoBanner, magicBanner;
};

// Camera size max(640/W, 960/H); magic height ((H*640)/W - 980 or - 1065) / 2, at least 0.
const Screen kScreens[] = {
    {640, 960, 1.0f, 0, 0},
    {1080, 1920, 0.592593f, 78, 36},
    {768, 1024, 0.9375f, 0, 0},
    {1080, 2160, 0.592593f, 150, 107},
};

class ScreenGeometry : public UiFixture, public ::testing::WithParamInterface<Screen> {};

TEST_P(ScreenGeometry, CameraSizeAndMagicHeight) {
  const Screen s = GetParam();
  EXPECT_NEAR(MyUIRoot::CameraSizeFor(s.width, s.height), s.cameraSize, 1e-5f);
  EXPECT_EQ(MyUIRoot::MagicHeightFor(s.width, s.height, false), s.magicNoBanner);
  EXPECT_EQ(MyUIRoot::MagicHeightFor(s.width, s.height, true), s.magicBanner);
}

// The fitted scene shows at least the 640 x 960 design area, exactly 640 wide
// on screens narrower than 2:3, and the board sits where the fit puts it.
TEST_P(ScreenGeometry, FittedSceneShowsTheDesignArea) {
  const Screen s = GetParam();
  Boot(s.width, s.height);
  platform::GameObject* root = MakeUiRoot();
  platform::GameObject* board = scene().CreateObject("GameEngine");
  // An x and y that the fit must replace, and a z that it must keep.
  board->SetLocalPosition({5.0f, 5.0f, -3.0f});
  platform::GameObject* anchor = scene().CreateObject("Anchor", board);
  Step();

  ASSERT_NE(MyUIRoot::GetInstance(), nullptr);
  EXPECT_EQ(MyUIRoot::GetMagicHeight(), s.magicNoBanner);
  EXPECT_NEAR(MyUIRoot::UICameraSize(), s.cameraSize, 1e-5f);
  EXPECT_EQ(MyUIRoot::GetInstance()->manualHeight, s.height);

  // The root's scale is 2 over the pixel height, so dividing a world length by it gives design
  // units.
  const float unit = 2.0f / static_cast<float>(s.height);
  EXPECT_FLOAT_EQ(root->localScale().x, unit);
  const platform::Rect world = platform::Viewport::For(scene(), s.width, s.height).WorldRect();
  const float designWide = world.Width() / unit;
  const float designHigh = world.Height() / unit;
  EXPECT_GE(designWide, 640.0f - 0.01f);
  EXPECT_GE(designHigh, 960.0f - 0.01f);
  // Compared in integers, so 640 x 960 itself stays out. At 1080 x 1920 the height shown is about
  // 1137.8.
  if (s.width * 3 < s.height * 2) {
    EXPECT_NEAR(designWide, 640.0f, 0.01f);
    EXPECT_NEAR(designHigh, static_cast<float>(s.height) * 640.0f / s.width, 0.05f);
  }

  EXPECT_FLOAT_EQ(board->localScale().x, unit);
  EXPECT_FLOAT_EQ(board->localPosition().x, -640.0f / s.height);
  EXPECT_FLOAT_EQ(board->localPosition().y, -740.0f / s.height);
  EXPECT_FLOAT_EQ(board->localPosition().z, -3.0f);
  EXPECT_FLOAT_EQ(anchor->localScale().x, MyUIRoot::GAME_PANEL_SCALE);
  EXPECT_EQ(anchor->localPosition(),
            (platform::Vec3{MyUIRoot::GAME_PANEL_X, MyUIRoot::GAME_PANEL_Y, 0.0f}));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenGeometry, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST(MagicHeight, NarrowAndDegenerateScreensClampToZero) {
  // 1080 * 640 / 1920 is 360, well under 980, so the result is clamped.
  EXPECT_EQ(MyUIRoot::MagicHeightFor(1920, 1080, false), 0);
  EXPECT_EQ(MyUIRoot::MagicHeightFor(0, 0, true), 0);
  EXPECT_GT(MyUIRoot::CameraSizeFor(0, 0), 0.0f);
}

}  // namespace
