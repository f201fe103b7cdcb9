/*
 * Steps small sprite animations on a bare engine and samples alpha, height or picture name after
 * the frames. Make builds an object with a sprite and the script under test and spends one frame
 * on starting it, so the loops in the tests count from the frame after that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "pieces/ArrowPulse.h"
#include "pieces/CubeLineAnimScript.h"
#include "pieces/WenHaoSniff.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/widgets/Sprite.h"

namespace {

class PointerAnimTest : public ::testing::Test {
 protected:
  PointerAnimTest() {
    platform::Engine::Options options;
    options.clock = &clock_;
    engine_ = std::make_unique<platform::Engine>(options);
  }
  template <class B>
  B* Make(const char* name) {
    platform::GameObject* o = engine_->scene().CreateObject(name);
    // The sprite is added before the script, so it is already there when the script starts.
    sprite_ = o->AddComponent<platform::Sprite>();
    B* b = o->AddComponent<B>();
    engine_->Step();  // starts it
    return b;
  }
  // Declared before engine_ and so destroyed after it, because the engine is given a pointer to
  // this clock.
  platform::FakeClock clock_;
  std::unique_ptr<platform::Engine> engine_;
  platform::Sprite* sprite_ = nullptr;
};

TEST_F(PointerAnimTest, ArrowFlashesInASawToothWhileOn) {
  ArrowPulse* arrow = Make<ArrowPulse>("arrow");
  sprite_->color.a = 0.6f;
  engine_->Step();
  EXPECT_FLOAT_EQ(sprite_->color.a, 0.6f);  // off: untouched
  arrow->Sniff(true);
  std::vector<float> seen;
  for (int i = 0; i < 16; ++i) {
    engine_->Step();
    seen.push_back(sprite_->color.a);
  }
  EXPECT_NEAR(seen[0], 0.63f, 1e-4);
  // Rises to full and drops back to 0.6 in about fourteen frames.
  const auto drop = std::find_if(seen.begin() + 1, seen.end(), [&](float a) { return a < 0.61f; });
  ASSERT_NE(drop, seen.end());
  // Alpha climbs 0.03 a frame from 0.6: index 12 holds about 0.99, and the next step would pass 1,
  // so the drop falls near index 13.
  EXPECT_NEAR(static_cast<int>(drop - seen.begin()), 13, 1);
  // Switching off restores 0.6 at once, without another frame.
  arrow->Sniff(false);
  EXPECT_FLOAT_EQ(sprite_->color.a, 0.6f);
}

TEST_F(PointerAnimTest, QuestionMarkBobsFiveUnitsAndStopsAfterItsLeg) {
  WenHaoSniff* mark = Make<WenHaoSniff>("wenhao");
  platform::GameObject* o = mark->gameObject();
  const float home = o->localPosition().y;
  mark->Sniff(true);
  float top = home;
  for (int i = 0; i < 60; ++i) {
    engine_->Step();
    top = std::max(top, o->localPosition().y);
  }
  EXPECT_NEAR(top - home, 5.0f, 1e-3);
  mark->Sniff(false);
  // The first 30 frames let the current leg finish; the next 30 show that no new one begins.
  for (int i = 0; i < 30; ++i) engine_->Step();
  const float rest = o->localPosition().y;
  for (int i = 0; i < 30; ++i) engine_->Step();
  EXPECT_FLOAT_EQ(o->localPosition().y, rest);
}

TEST_F(PointerAnimTest, LineRunsThroughEightPicturesFourFramesEach) {
  Make<CubeLineAnimScript>("CubeLine");
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    engine_->Step();
    // A name is added only when it changes, so names[0] is the start frame's and eight pictures of
    // four frames take 32 of the 40 steps, leaving room for the wrap at names[9].
    if (names.empty() || names.back() != sprite_->spriteName) names.push_back(sprite_->spriteName);
  }
  ASSERT_GE(names.size(), 10u);
  // The first frame of the script (its Start frame) counts as none.
  EXPECT_EQ(names[1], "CubeLine1");
  EXPECT_EQ(names[8], "CubeLine8");
  EXPECT_EQ(names[9], "CubeLine1");
}

}  // namespace
