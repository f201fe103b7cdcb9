/*
 * Plays popup windows frame by frame at 60 frames a second and checks what is drawn, where it
 * stands and when it goes. Tests get a window from Open, which runs no frame, then use Step to
 * drive the entrance or CloseWindow to begin the exit. Two readings of opacity are used: Alpha
 * gives a widget's own value, DrawnAlpha the one that reaches the draw list. The mask sprite is
 * tested by itself, without a window.
 */
#include <gtest/gtest.h>

#include "platform/draw/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "ui/UiFixture.h"
#include "ui/views/ScreenFit.h"
#include "ui/windows/PopWindowMaskSprite.h"
#include "ui/windows/PopupWindowBodyScript.h"

namespace {

using platform::GameObject;
using platform::Ref;

class PopupWindow : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
  }
  // The scale-in flag is set on the template, before the copy is made, and the copy has to carry
  // it. No frame runs here, so the caller can still look at the window as it is before its first
  // update.
  PopupWindowBodyScript* Open(int items, bool scaleIn = true) {
    GameObject* t = MakePopupTemplate("Window", items);
    t->GetComponent<PopupWindowBodyScript>()->popWindowDelayedObjectsScaleInFlag = scaleIn;
    GameObject* w = scene().Instantiate(t);
    w->SetActive(true);
    w->SetLocalPosition({0, 0, -10});
    window_ = w;
    return w->GetComponent<PopupWindowBodyScript>();
  }
  // Frames from the first update until the entrance has completed.
  int FramesToComplete(PopupWindowBodyScript* body) {
    Step();  // start, first update: the entrance begins
    int frames = 0;
    // The limit keeps an entrance that never ends from hanging the test; the 200 returned then
    // matches no expected count.
    while (body->TweenInFlag() && frames < 200) {
      Step();
      ++frames;
    }
    return frames;
  }
  float Alpha(const char* child) const {
    return window_->FindChild(child)->GetComponent<platform::Widget>()->alpha();
  }
  // Turns false once the window object is destroyed, which is how the exit tests see that it has
  // gone.
  Ref<GameObject> window_;
};

TEST_F(PopupWindow, EntranceCompletesAfterTheCloseButtonAndEachItem) {
  struct Case {
    int items;
    int frames;
  };
  // 0.3 s before the close button, 0.1 s per item, 0.3 s after the last.
  for (Case c : {Case{0, 36}, Case{1, 42}, Case{3, 54}}) {
    SCOPED_TRACE(c.items);
    PopupWindowBodyScript* body = Open(c.items);
    // Three items take 0.3 + 3 * 0.1 + 0.3 = 0.9 s, which is 54 frames; the first update runs
    // before the count starts.
    EXPECT_EQ(FramesToComplete(body), c.frames);
    EXPECT_FLOAT_EQ(Alpha("windowBg"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("windowBlackCover"), 0.6f);
    EXPECT_FLOAT_EQ(Alpha("windowCloseButton"), 1.0f);
    EXPECT_EQ(window_->localPosition(), (platform::Vec3{0, 0, -10}));
    EXPECT_NEAR(window_->localEulerAngles().z, 0.0f, 1e-4f);
    platform::DestroyImmediate(window_.get());
  }
}

// The drawn alpha of an object's widget, tints of its parents included;
// -1 when it is not drawn.
float DrawnAlpha(const platform::Scene& scene, const GameObject* o) {
  for (const platform::Drawable& d : platform::DrawList::Collect(scene))
    if (d.object == o) return d.color.a;
  return -1.0f;
}

TEST_F(PopupWindow, ItemsArriveInPlaceWithThePanelOnItsFirstVisibleFrame) {
  for (bool scaleIn : {true, false}) {
    SCOPED_TRACE(scaleIn);
    PopupWindowBodyScript* body = Open(3, scaleIn);
    GameObject* bg = window_->FindChild("windowBg");
    GameObject* third = window_->FindChild("Delay3");
    GameObject* label = window_->FindChild("Delay-Message-Label");
    // Before its first update the window shows nothing at all.
    EXPECT_LE(DrawnAlpha(scene(), bg), 0.0f);
    // At most zero accepts both an undrawn widget (-1) and one drawn fully transparent (0).
    EXPECT_LE(DrawnAlpha(scene(), third), 0.0f);
    Step();
    // The first frame the panel shows, its items show with it, in place.
    const float panel = DrawnAlpha(scene(), bg);
    // With a panel still at zero, the comparison below would also pass for invisible items.
    ASSERT_GT(panel, 0.0f);
    for (GameObject* item : {third, label}) {
      EXPECT_NEAR(DrawnAlpha(scene(), item), panel, 0.02f) << item->name();
    }
    EXPECT_EQ(third->localPosition(), (platform::Vec3{30, 60, 0}));
    EXPECT_EQ(label->localPosition(), (platform::Vec3{10, 20, 0}));
    EXPECT_FLOAT_EQ(third->localScale().x, 30.0f) << "no growing: the item is there";
    EXPECT_FLOAT_EQ(Alpha("windowCloseButton"), 0.0f);
    // Swinging in from the lower left.
    EXPECT_LT(window_->localPosition().x, 0.0f);
    EXPECT_LT(window_->localEulerAngles().z, 0.0f);
    // Starts at 2 because one frame has already run; frame 24 is 0.4 s.
    for (int f = 2; f <= 24; ++f) {  // to 0.4 s, fading with the panel
      Step();
      EXPECT_NEAR(DrawnAlpha(scene(), third), DrawnAlpha(scene(), bg), 0.02f) << f;
    }
    // The panel and its items are whole.
    EXPECT_FLOAT_EQ(DrawnAlpha(scene(), bg), 1.0f);
    EXPECT_FLOAT_EQ(DrawnAlpha(scene(), third), 1.0f);
    EXPECT_FLOAT_EQ(DrawnAlpha(scene(), label), 1.0f);
    EXPECT_TRUE(body->TweenInFlag()) << "the items' turns still run";
    platform::DestroyImmediate(window_.get());
  }
}

// The cover under a window stays square to the screen from the first frame
// the window shows, while the window swings in turned.
TEST_F(PopupWindow, TheCoverIsUnturnedOnTheWindowsFirstFrame) {
  // Built without Open, since the cover needs its ScreenCover on the template before the copy is
  // made.
  GameObject* t = MakePopupTemplate("Window", 1);
  t->FindChild("windowBlackCover")->AddComponent<ScreenCover>();
  GameObject* w = scene().Instantiate(t);
  w->SetActive(true);
  window_ = w;
  GameObject* cover = w->FindChild("windowBlackCover");
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    SCOPED_TRACE(frame);
    const float turn = w->localEulerAngles().z;
    if (frame == 0) {
      ASSERT_LT(turn, 0.0f) << "the window swings in turned";
    }
    // The cover is a child of the window, so its turn on screen is the sum of both angles: a
    // window at -10 degrees needs a cover at +10.
    EXPECT_NEAR(turn + cover->localEulerAngles().z, 0.0f, 1e-4f);
  }
}

TEST_F(PopupWindow, ClosingDuringTheFadeLeavesTheItemsGoing) {
  PopupWindowBodyScript* body = Open(2, false);
  // Six frames are 0.1 s, well inside the 0.4 s fade. The 20 frames after the close stay below the
  // 24 of the exit, so the window still exists when the item is read.
  Step(6);
  body->CloseWindow();
  GameObject* item = window_->FindChild("Delay2");
  Step(20);
  ASSERT_TRUE(window_);
  EXPECT_LT(DrawnAlpha(scene(), item), 0.2f) << "the entrance's fade does not bring it back";
}

TEST_F(PopupWindow, ExitLeavesToTheLowerRightAndDestroysAfterPointFourSeconds) {
  PopupWindowBodyScript* body = Open(2);
  FramesToComplete(body);
  body->CloseWindow();
  EXPECT_TRUE(body->ClosingFlag());
  // After 24 frames (0.4 s) the exit has reached its end values but the object is still there; the
  // next frame destroys it.
  Step(24);
  ASSERT_TRUE(window_);
  EXPECT_NEAR(window_->localPosition().x, 120.0f, 1e-3f);
  EXPECT_NEAR(window_->localPosition().y, -120.0f, 1e-3f);
  EXPECT_NEAR(window_->localEulerAngles().z, 15.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Alpha("windowBg"), 0.0f);
  EXPECT_FLOAT_EQ(window_->FindChild("Delay2")->localScale().x, 0.0f);
  Step();
  EXPECT_FALSE(window_);
}

TEST_F(PopupWindow, CloseDuringTheEntranceStillDestroysTheWindow) {
  PopupWindowBodyScript* body = Open(3);
  Step(5);
  body->CloseWindow();
  body->CloseWindow();
  // One frame more than the 25 a single exit needs, so a second close must not prolong it.
  Step(26);
  EXPECT_FALSE(window_);
}

TEST_F(PopupWindow, MaskTakesBackItsFirstFrameThenFadesToSeventyPercent) {
  GameObject* o = scene().CreateObject("mask");
  auto* sprite = o->AddComponent<platform::Sprite>();
  auto* mask = o->AddComponent<PopWindowMaskSprite>();
  Step();
  EXPECT_FLOAT_EQ(sprite->alpha(), 0.0f);
  EXPECT_FALSE(mask->HideFlag());
  EXPECT_TRUE(mask->ShowFlag());
  EXPECT_TRUE(sprite->spriteName.starts_with("PopWindowMask"));
  // "PopWindowMask" has 13 characters, so the rest of the name is the picture's number.
  const int pick = std::stoi(sprite->spriteName.substr(13));
  EXPECT_GE(pick, 1);
  EXPECT_LE(pick, 5);
  Step(12);
  EXPECT_TRUE(mask->ShowFlag());
  Step();
  EXPECT_FALSE(mask->ShowFlag());
  // Just a lower bound, as the last fade step may land above 0.7; the value must then hold still
  // for ten frames.
  EXPECT_GE(sprite->alpha(), 0.7f);
  const float settled = sprite->alpha();
  Step(10);
  EXPECT_FLOAT_EQ(sprite->alpha(), settled);
}

}  // namespace
