/*
 * Tests the small scripts that dress the screen: fills, button scales, drifting and turning
 * decorations, scrolling text, a frame rate label and the camera's backdrop. Each test boots an
 * engine, puts a script on a bare object, then steps frames or calls the script and compares the
 * outcome with numbers worked out by hand. Speeds are given per second and checked in frames, at
 * 60 frames to the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"
#include "ui/UiFixture.h"
#include "ui/effects/ButtonScale.h"
#include "ui/effects/Decorations.h"
#include "ui/views/Backdrop.h"
#include "ui/views/ScreenFit.h"

namespace {

using platform::GameObject;
using platform::Vec3;

// root_ belongs to the latest Boot. Booting again destroys the old scene, so objects made before
// it must not be used afterwards.
class ScreenScripts : public UiFixture {
 protected:
  // A sprite of unit size under the UI root of a W x H screen.
  GameObject* UnitSprite(int width, int height, const std::string& name = "sprite") {
    Boot(width, height);
    root_ = MakeUiRoot();
    GameObject* o = scene().CreateObject(name, root_);
    o->AddComponent<platform::Sprite>();
    // The odd z shows which scripts write it: the plain fill sets it to 1, while the others keep
    // the 7.
    o->SetLocalScale({1, 1, 7});
    return o;
  }
  GameObject* root_ = nullptr;
};

// On a 1080 x 1920 screen the UI camera's size is 0.5926: the screen is
// 640 x 1137.8 design units.
TEST_F(ScreenScripts, FillScriptsSizeToTheScreen) {
  struct Case {
    const char* script;
    std::function<void(GameObject*)> add;
    Vec3 scale;
  };
  // The scale is max(640 / 1080, 960 / 1920) = 0.5926, and 1920 times that is 1137.78. The margin
  // fill adds 2 to both width and height, which gives 642 x 1139.78.
  const Case cases[] = {
      {"fill", [](GameObject* o) { o->AddComponent<SpriteFillScreenSize>(); }, {640, 1137.78f, 1}},
      {"fill once with a margin",
       [](GameObject* o) { o->AddComponent<UISPriteSizeAutoFill>(); },
       {642, 1139.78f, 7}},
      {"width", [](GameObject* o) { o->AddComponent<SpriteWidthAutoFill>(); }, {640, 1, 7}},
      {"width too", [](GameObject* o) { o->AddComponent<UISpriteWidthAutoFill>(); }, {640, 1, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Boots anew, so no script of an earlier case is left in the scene.
    GameObject* o = UnitSprite(1080, 1920);
    c.add(o);
    Step(2);
    EXPECT_NEAR(o->localScale().x, c.scale.x, 0.05f);
    EXPECT_NEAR(o->localScale().y, c.scale.y, 0.05f);
    EXPECT_NEAR(o->localScale().z, c.scale.z, 1e-4f);
  }
}

// The margin fill is taken once: a screen that turns afterwards keeps it.
TEST_F(ScreenScripts, FillOnceKeepsItsFirstSize) {
  GameObject* o = UnitSprite(1080, 1920);
  o->AddComponent<UISPriteSizeAutoFill>();
  auto* every = scene().CreateObject("every", root_);
  every->AddComponent<platform::Sprite>();
  every->AddComponent<SpriteFillScreenSize>();
  Step(2);
  // The screen turns without a new Boot, so both sprites live through the change.
  engine().input().SetScreenSize(1920, 1080);
  Step(2);
  EXPECT_NEAR(o->localScale().x, 642, 0.05f);
  // The camera refits to the turned screen, and the every-frame fill covers
  // it: 1920 x max(640 / 1920, 960 / 1080) design units.
  EXPECT_NEAR(every->localScale().x, 1706.67f, 0.05f) << "the every-frame fill follows";
}

// A held button shrinks and returns to exactly its first scale.
TEST_F(ScreenScripts, PressScaleComesBackExactly) {
  Boot();
  GameObject* sprite = scene().CreateObject("button");
  sprite->AddComponent<platform::Sprite>();
  sprite->SetLocalScale({1.3f, 0.7f, 1});
  auto* s = sprite->AddComponent<UISpriteButtonScale>();
  GameObject* picture = scene().CreateObject("picture");
  picture->AddComponent<platform::Texture>();
  picture->SetLocalScale({2, 2, 2});
  auto* t = picture->AddComponent<UITextureButtonScale>();
  // Many rounds would add up a rounding error too small to show after one press.
  for (int i = 0; i < 50; ++i) {
    s->OnPress(true);
    t->OnPress(true);
    // The sprite shrinks to 0.9 of its scale, 1.3 * 0.9 = 1.17, and the texture to 0.95, 2 * 0.95
    // = 1.9.
    if (i == 0) {
      EXPECT_NEAR(sprite->localScale().x, 1.17f, 1e-5f);
      EXPECT_NEAR(picture->localScale().y, 1.9f, 1e-5f);
    }
    s->OnPress(false);
    t->OnPress(false);
  }
  // Compared exactly, since scaling down and back by arithmetic could end slightly off 1.3.
  EXPECT_EQ(sprite->localScale(), (Vec3{1.3f, 0.7f, 1}));
  EXPECT_EQ(picture->localScale(), (Vec3{2, 2, 2}));
}

// A cloud wanders, but never further than 40 units from its place, and
// stands still on the frame after it picks a new target.
TEST_F(ScreenScripts, CloudStaysNearItsPlace) {
  Boot();
  GameObject* cloud = scene().CreateObject("cloud");
  cloud->SetLocalPosition({100, -50, 3});
  auto* f = cloud->AddComponent<CloudFloat>();
  Vec3 before;
  float furthest = 0;
  for (int frame = 1; frame <= 2000; ++frame) {
    before = cloud->localPosition();
    Step(1);
    const Vec3 p = cloud->localPosition();
    // Measured on each axis by itself, so the limit is a square around (100, -50) and not a
    // circle; p.y + 50 is the distance from -50.
    furthest = std::max({furthest, std::fabs(p.x - 100), std::fabs(p.y + 50)});
    EXPECT_EQ(p.z, 3.0f);
    if (f->frameIndex % CloudFloat::FLOAT_FRAME_COUNT == 1) {
      // A fatal assertion stops at the first wrong frame instead of reporting every later one.
      ASSERT_EQ(p, before) << "frame " << frame;
    }
  }
  EXPECT_LE(furthest, 40.0f);
  EXPECT_GT(furthest, 1.0f) << "it does move";
}

// The game's background starts upwards and turns beyond 1900 and -1900.
TEST_F(ScreenScripts, BackgroundRisesAndSinksBetweenItsTurns) {
  Boot();
  GameObject* bg = scene().CreateObject("bg");
  bg->AddComponent<platform::Sprite>();
  // Starts ten units short of the upper turn, so that the test need not step the whole way up.
  bg->SetLocalPosition({0, 1890, 0});
  auto* move = bg->AddComponent<GameBackgroundSpriteMove>();
  Step(1);
  EXPECT_GT(bg->localPosition().y, 1890.0f);
  float top = 0;
  // The limit of 120 frames ends the loop even if the script never turns; the check of the flag
  // after it then fails.
  for (int i = 0; i < 120 && move->_spriteMoveFlag; ++i) {
    Step(1);
    top = std::max(top, bg->localPosition().y);
  }
  EXPECT_FALSE(move->_spriteMoveFlag);
  EXPECT_GT(top, 1900.0f);
  // The overshoot stays under half a unit, so the turn comes right after the limit is passed.
  EXPECT_LT(top, 1900.5f);
  // Moved close to the lower turn while still sinking, which spares the long way down.
  bg->SetLocalPosition({0, -1899.9f, 0});
  Step(2);
  EXPECT_TRUE(move->_spriteMoveFlag) << "turned at the bottom";
}

TEST_F(ScreenScripts, RotationsTurnAtTheirSpeeds) {
  Boot();
  GameObject* a = scene().CreateObject("a");
  a->AddComponent<RotateMyself>();
  GameObject* b = scene().CreateObject("b");
  b->AddComponent<RotateMyselfZ>();
  // Sixty frames are one second: 30 degrees about z for one script and a full turn about y for the
  // other, read back as 360 and not as 0.
  Step(60);
  EXPECT_NEAR(a->localEulerAngles().z, -30.0f, 0.01f) << "clockwise on screen";
  EXPECT_NEAR(b->localEulerAngles().y, 360.0f, 0.05f);
}

// The text scrolls through a window that stays in place, and stops exactly
// at its level until it is started again.
TEST_F(ScreenScripts, ScrollingTextStopsAtItsLevel) {
  Boot();
  GameObject* panel = scene().CreateObject("panel");
  panel->SetLocalPosition({0, 100, 0});
  auto* clip = panel->AddComponent<platform::ClipPanel>();
  clip->clipRange = {0, 20, 300, 200};
  GameObject* text = scene().CreateObject("text", panel);
  text->AddComponent<platform::Label>();
  auto* scroll = text->AddComponent<AutoScrollLabel>();
  scroll->scrollSpeed = 60;
  scroll->scrollYLevel = 160;
  Step(1);
  scroll->ScrollFromStart();
  Step(30);
  // At 60 units a second, 30 frames lift the panel by 30, from 100 to 130. The clip range moves
  // down by the same 30, from 20 to -10, which is what holds the window still.
  EXPECT_NEAR(panel->localPosition().y, 130, 0.01f);
  EXPECT_NEAR(clip->clipRange.y, 20 - 30, 0.01f) << "the window keeps its place";
  // Far more frames than the remaining 30 units need, so an overshoot or a missing stop would
  // show.
  Step(200);
  EXPECT_FALSE(scroll->scrolling);
  EXPECT_EQ(panel->localPosition().y, 160.0f);
  // Starting again puts the panel and its clip range back at once, without a frame in between.
  scroll->ScrollFromStart();
  EXPECT_EQ(panel->localPosition().y, 100.0f);
  EXPECT_EQ(clip->clipRange.y, 20.0f);
}

TEST_F(ScreenScripts, FrameRateReadout) {
  Boot();
  GameObject* o = scene().CreateObject("fps");
  auto* label = o->AddComponent<platform::Label>();
  o->AddComponent<FpsDisplayOnLabel>();
  // The text is still empty after 29 frames and there after 31, so the first readout falls on the
  // 30th or 31st.
  Step(29);
  EXPECT_EQ(label->text, "");
  Step(2);
  EXPECT_EQ(label->text, "fps:60");
}

// The backdrop covers exactly what the camera shows, on any screen.
TEST_F(ScreenScripts, BackdropFillsItsCamerasView) {
  for (auto [w, h] : {std::pair{640, 960}, std::pair{1080, 2160}, std::pair{768, 1024}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Boot(w, h);
    root_ = MakeUiRoot();
    GameObject* camera = root_->FindChild("Camera");
    auto* backdrop = camera->AddComponent<Backdrop>();
    Step(2);
    ASSERT_TRUE(backdrop->backdrop);
    auto* quad = backdrop->backdrop->GetComponent<platform::Texture>();
    // Design units per pixel, the larger ratio winning so that at least 640 x 960 fits. For 768 x
    // 1024 it is max(0.8333, 0.9375), which gives a view of 720 x 960; for 1080 x 2160 the width
    // decides and the view is 640 x 1280.
    const float s = std::max(640.0f / w, 960.0f / h);
    EXPECT_NEAR(quad->width, s * w, 0.1f);
    EXPECT_NEAR(quad->height, s * h, 0.1f);
    EXPECT_EQ(backdrop->backdrop->localPosition().z, backdrop->distance);
  }
}

TEST_F(ScreenScripts, BackdropBelongsOnACameraWithinItsPlanes) {
  Boot();
  GameObject* o = scene().CreateObject("notACamera");
  // On an object without a camera the script logs a line, disables itself and makes no backdrop.
  auto* stray = o->AddComponent<Backdrop>();
  Step(1);
  EXPECT_TRUE(Logged("Backdrop must be used on a camera!"));
  EXPECT_FALSE(stray->enabled());
  EXPECT_FALSE(stray->backdrop);

  GameObject* root = MakeUiRoot();
  auto* far = root->FindChild("Camera")->AddComponent<Backdrop>();
  // Beyond the camera's far plane; the later 0.1 lies before its near plane.
  far->distance = 5000;
  Step(1);
  EXPECT_TRUE(Logged(
      "Backdrop's distance is further than the camera's far clip plane. Extend the camera's far "
      "clip plane or reduce the billboard's distance."));
  // Changed after the script has already run a frame, so the second message shows that the
  // distance is checked again while it runs. The log is not cleared, but the messages differ, so
  // an earlier one cannot satisfy this check.
  far->distance = 0.1f;
  Step(1);
  EXPECT_TRUE(
      Logged("Backdrop's distance is closer than the camera's near clip plane. Extend the "
             "distance or reduce the camera's near clip plane."));
}

}  // namespace
