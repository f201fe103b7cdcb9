/*
 * Checks a floating score text on a real engine: how far it rises per frame, when it fades, when
 * its object goes and which colour its message gives it. Each test hangs its texts on one parent
 * object. Time passes through Step() alone, as the engine is given a fake clock that the tests
 * leave still, so ages are counted in frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "pieces/FloatingTextManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/widgets/Label.h"

namespace {

using platform::GameObject;

class FloatingTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Engine::Options options;
    options.clock = &clock_;
    engine_ = std::make_unique<platform::Engine>(options);
    parent_ = engine_->scene().CreateObject("Board");
  }
  platform::FakeClock clock_;
  std::unique_ptr<platform::Engine> engine_;
  GameObject* parent_ = nullptr;
};

TEST_F(FloatingTextTest, RisesEachFrameFadesAndGoesAfter81Frames) {
  platform::Ref<GameObject> text =
      FloatingTextManager::DisplayTextAt(parent_, 10, 20, "+80", 1.5f, 0.2f);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->localPosition().z, -2.0f);
  EXPECT_EQ(text->localScale().x, 1.5f);
  for (int i = 0; i < 40; ++i) engine_->Step();
  // The text rises 0.2 a frame from 20, so 40 frames put it at 28.
  EXPECT_NEAR(text->localPosition().y, 20 + 40 * 0.2f, 1e-3);
  EXPECT_FLOAT_EQ(text->GetComponent<platform::Label>()->alpha(), 1.0f);
  for (int i = 0; i < 10; ++i) engine_->Step();
  EXPECT_LT(text->GetComponent<platform::Label>()->alpha(), 0.4f);
  for (int i = 0; i < 30; ++i) engine_->Step();
  EXPECT_TRUE(text);  // 80 frames
  engine_->Step();
  EXPECT_FALSE(text);
}

TEST_F(FloatingTextTest, ColourByFirstCharacterAndForm) {
  struct Case {
    std::string message;
    bool six;
    platform::Color colour;
  } cases[] = {{"+80", true, {0, 0, 0, 1}},   {"+80", false, {0, 1, 0, 1}},
               {"-5", true, {1, 0, 0, 1}},    {"-5", false, {1, 0, 0, 1}},
               {"Good!", true, {1, 1, 1, 1}}, {"Good!", false, {1, 1, 0, 1}}};
  for (const Case& c : cases) {
    // The form with scale and speed picks other colours than the short one: "+80" is black in the
    // long form and green in the short one, while "-5" is red in both.
    GameObject* o = c.six ? FloatingTextManager::DisplayTextAt(parent_, 0, 0, c.message, 1, 0.4f)
                          : FloatingTextManager::DisplayTextAt(parent_, 0, 0, c.message);
    const platform::Color got = o->GetComponent<platform::Label>()->color;
    EXPECT_TRUE(got.r == c.colour.r && got.g == c.colour.g && got.b == c.colour.b)
        << c.message << " six=" << c.six;
  }
}

}  // namespace
