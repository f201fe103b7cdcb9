#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "ui/UiFixture.h"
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
    while (body->TweenInFlag() && frames < 200) {
      Step();
      ++frames;
    }
    return frames;
  }
  float Alpha(const char* child) const {
    return window_->FindChild(child)->GetComponent<platform::Widget>()->alpha();
  }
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
    EXPECT_EQ(FramesToComplete(body), c.frames);
    EXPECT_FLOAT_EQ(Alpha("windowBg"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("windowBlackCover"), 0.6f);
    EXPECT_FLOAT_EQ(Alpha("windowCloseButton"), 1.0f);
    EXPECT_EQ(window_->localPosition(), (platform::Vec3{0, 0, -10}));
    EXPECT_NEAR(window_->localEulerAngles().z, 0.0f, 1e-4f);
    platform::DestroyImmediate(window_.get());
  }
}

TEST_F(PopupWindow, ItemsWaitOutOfSightUntilTheirTurn) {
  PopupWindowBodyScript* body = Open(3);
  Step();
  GameObject* third = window_->FindChild("Delay3");
  EXPECT_EQ(third->localPosition(), (platform::Vec3{-20000, -20000, 0}));
  EXPECT_FLOAT_EQ(Alpha("windowCloseButton"), 0.0f);
  // Swinging in from the lower left.
  EXPECT_LT(window_->localPosition().x, 0.0f);
  EXPECT_LT(window_->localEulerAngles().z, 0.0f);
  Step(18);  // 0.3 s: the close button starts, item 1 comes back
  EXPECT_EQ(window_->FindChild("Delay-Message-Label")->localPosition(),
            (platform::Vec3{10, 20, 0}));
  EXPECT_EQ(third->localPosition(), (platform::Vec3{-20000, -20000, 0}));
  Step(12);
  EXPECT_EQ(third->localPosition(), (platform::Vec3{30, 60, 0}));
  EXPECT_LT(third->localScale().x, 30.0f) << "grows in from 0";
  Step(30);
  EXPECT_FALSE(body->TweenInFlag());
  EXPECT_FLOAT_EQ(third->localScale().x, 30.0f);
}

TEST_F(PopupWindow, ItemsFadeInWhenNotScaling) {
  Open(1, false);
  GameObject* item = window_->FindChild("Delay-Message-Label");
  Step(19);
  EXPECT_EQ(item->localPosition(), (platform::Vec3{10, 20, 0}));
  EXPECT_LT(item->GetComponent<platform::Label>()->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(item->localScale().x, 30.0f);
  Step(30);
  EXPECT_FLOAT_EQ(item->GetComponent<platform::Label>()->alpha(), 1.0f);
}

TEST_F(PopupWindow, ExitLeavesToTheLowerRightAndDestroysAfterPointFourSeconds) {
  PopupWindowBodyScript* body = Open(2);
  FramesToComplete(body);
  body->CloseWindow();
  EXPECT_TRUE(body->ClosingFlag());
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
  const int pick = std::stoi(sprite->spriteName.substr(13));
  EXPECT_GE(pick, 1);
  EXPECT_LE(pick, 5);
  Step(12);
  EXPECT_TRUE(mask->ShowFlag());
  Step();
  EXPECT_FALSE(mask->ShowFlag());
  EXPECT_GE(sprite->alpha(), 0.7f);
  const float settled = sprite->alpha();
  Step(10);
  EXPECT_FLOAT_EQ(sprite->alpha(), settled);
}

}  // namespace
