/*
 * Checks the score and combo effects by counting engine steps, without a board except where the
 * score factor is needed. Each test puts a widget on a bare object, adds the script that drives
 * it, runs some frames and reads the widget back. ComboManager and GameEngine hold state outside
 * the scene, so the fixture clears them between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/StageScene.h"
#include "board/GameEngine.h"
#include "pieces/ComboLabel.h"
#include "pieces/ComboManager.h"
#include "pieces/ComboSlider.h"
#include "pieces/DestroyMe2S.h"
#include "pieces/FruitScoreScript.h"
#include "pieces/FruitSplitScript.h"
#include "pieces/ScoreFactorLabel.h"
#include "pieces/ScoreFactorSplash.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "texts/LangManager.h"

namespace {

using platform::GameObject;

class ScoreTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A combo left by an earlier test would change the counts, so the manager is reset before the
    // engine exists and again in TearDown.
    ComboManager::ResetInstance();
    platform::Engine::Options options;
    options.clock = &clock_;
    engine_ = std::make_unique<platform::Engine>(options);
  }
  void TearDown() override {
    // The engine goes first, taking the scene's objects with it, before the shared instances are
    // cleared.
    engine_.reset();
    ComboManager::ResetInstance();
    GameEngine::ClearInstance();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  // The widget goes on before the caller adds the script that works on it.
  template <class Widget>
  GameObject* Make(const char* name) {
    GameObject* o = engine_->scene().CreateObject(name);
    o->AddComponent<Widget>();
    return o;
  }
  platform::FakeClock clock_;
  std::unique_ptr<platform::Engine> engine_;
};

// Each effect removes itself after its last step and not a step earlier.
TEST_F(ScoreTextsTest, EachEffectLivesForItsOwnNumberOfSteps) {
  struct Case {
    const char* name;
    int steps;  // the step on which it is gone
  } cases[] = {{"FruitScore", 17}, {"FruitSplit", 25}, {"DestroyMe2S", 51}};
  for (const Case& c : cases) {
    GameObject* o = nullptr;
    if (std::string(c.name) == "FruitScore") {
      o = Make<platform::Label>(c.name);
      o->AddComponent<FruitScoreScript>();
    } else if (std::string(c.name) == "FruitSplit") {
      o = Make<platform::Sprite>(c.name);
      o->AddComponent<FruitSplitScript>();
    } else {
      o = engine_->scene().CreateObject(c.name);
      o->AddComponent<DestroyMe2S>();
    }
    platform::Ref<GameObject> ref(o);
    // For the fruit score this means still there after 16 steps and gone after the 17th.
    Frames(c.steps - 1);
    EXPECT_TRUE(ref) << c.name;
    Frames(1);
    EXPECT_FALSE(ref) << c.name;
  }
}

TEST_F(ScoreTextsTest, AFruitScoreStaysOpaqueForEightStepsThenFades) {
  GameObject* o = Make<platform::Label>("FruitScore");
  o->AddComponent<FruitScoreScript>();
  auto* label = o->GetComponent<platform::Label>();
  Frames(8);
  EXPECT_FLOAT_EQ(label->color.a, 1.0f);
  // Step 16 is the last one on which the label exists, so the text disappears at half opacity and
  // never fades out fully.
  Frames(8);
  EXPECT_FLOAT_EQ(label->color.a, 0.5f);
}

TEST_F(ScoreTextsTest, AFruitSplitTurnsAtRandomAndGrowsToAboutOnePointOneNineTiles) {
  GameObject* o = Make<platform::Sprite>("FruitSplit");
  auto* split = o->AddComponent<FruitSplitScript>();
  Frames(1);
  const float angle = o->localEulerAngles().z;
  EXPECT_GE(angle, 1.0f);
  EXPECT_LE(angle, 359.0f);
  // 1 + 23 = 24 steps, one short of the step that removes the object, so split and o can still be
  // read.
  Frames(23);
  EXPECT_NEAR(split->scaleAmt, 1.19f, 0.005f);
  EXPECT_NEAR(o->localScale().x, 80.0f * split->scaleAmt, 1e-3f);
  EXPECT_NEAR(split->scaleStep, FruitSplitScript::SCALE_STEP_FLIP, 1e-4f);
}

TEST_F(ScoreTextsTest, TheSplashBadgeFlashesOneStepInFourAndFreezesWhenStopped) {
  GameObject* o = Make<platform::Sprite>("Badge");
  auto* badge = o->AddComponent<ScoreFactorSplash>();
  auto* sprite = o->GetComponent<platform::Sprite>();
  Frames(2);
  EXPECT_FLOAT_EQ(sprite->color.r, 1.0f);  // off: untouched
  badge->Splash(true);
  Frames(3);
  EXPECT_FLOAT_EQ(sprite->color.r, 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(sprite->color.r, 1.0f);
  Frames(1);
  badge->Splash(false);
  // Four steps are a whole flash cycle, so the colour would be back at 0.5 even if the badge were
  // still running. The index shows the freeze: it stays at 3 + 1 + 1 = 5 instead of reaching 9,
  // and the two steps before Splash(true) were not counted.
  Frames(4);
  EXPECT_FLOAT_EQ(sprite->color.r, 0.5f);
  EXPECT_EQ(badge->_splashIndex, 5);
}

TEST_F(ScoreTextsTest, TheFactorLabelShowsTheEnginesMultiplier) {
  StageScene::Build(engine_->scene(), 0);
  GameObject* o = Make<platform::Label>("ScoreFactor");
  o->AddComponent<ScoreFactorLabel>();
  Frames(1);
  GameEngine* board = StageScene::Engine(engine_->scene());
  ASSERT_NE(board, nullptr);
  board->scoreFactor = 3;
  // The label picks up the new factor on its next step.
  Frames(1);
  EXPECT_EQ(o->GetComponent<platform::Label>()->text, "x 3");
}

TEST_F(ScoreTextsTest, TheComboLabelReadsItsCaptionFromTheTextTableAndTheBarDrains) {
  GameObject* bar = engine_->scene().CreateObject("ComboSlider");
  GameObject* fill = engine_->scene().CreateObject(ComboSlider::FILL_CHILD, bar);
  auto* sprite = fill->AddComponent<platform::Sprite>();
  // A value other than 0, so that the check after the first frame shows the slider emptying the
  // bar itself.
  sprite->fillAmount = 0.7f;
  bar->AddComponent<ComboSlider>();
  GameObject* o = Make<platform::Label>("ComboLabel");
  o->AddComponent<ComboLabel>();
  Frames(1);
  EXPECT_EQ(ComboSlider::GetInstance(), bar->GetComponent<ComboSlider>());
  EXPECT_FLOAT_EQ(sprite->fillAmount, 0.0f);
  const std::string caption = LangManager::GetInstance()->GetString(ComboLabel::TEXT_INDEX);
  EXPECT_EQ(caption, "Combo x");
  // The first action only opens the combo; the second, within the three seconds, makes the count 1
  // and fills the bar at once, without a step.
  ComboManager::GetInstance()->Action();
  Frames(30);
  ComboManager::GetInstance()->Action();
  EXPECT_FLOAT_EQ(sprite->fillAmount, 1.0f);
  Frames(90);  // a second and a half of the three
  const auto* label = o->GetComponent<platform::Label>();
  EXPECT_EQ(label->text, caption + "1");
  EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
  // At 60 steps a second the bar lasts 180 steps, so 90 leave half. The tolerance of 0.02 allows
  // for about three steps.
  EXPECT_NEAR(sprite->fillAmount, 0.5f, 0.02f);
  // 190 steps since the last action, past the 180 the combo lasts.
  Frames(100);
  EXPECT_EQ(label->text, caption + "0");
  EXPECT_FLOAT_EQ(label->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(sprite->fillAmount, 0.0f);
  // A combo that starts again shows again, from its first count.
  ComboManager::GetInstance()->Action();
  Frames(10);
  ComboManager::GetInstance()->Action();
  Frames(1);
  EXPECT_EQ(label->text, caption + "1");
  EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
}

}  // namespace
