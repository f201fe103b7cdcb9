#include <gtest/gtest.h>

#include <string>

#include "app/StageScene.h"
#include "board/GameEngine.h"
#include "pieces/ComboManager.h"
#include "pieces/ComboSlider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "stages/StageData.h"
#include "stages/StageManager.h"
#include "ui/UiFixture.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/game/GameView.h"

namespace {

using platform::GameObject;

// A bare stage scene with the game screen built on it; the stage starts in
// the first frame and the banner slides in once the board is built.
class TopBanner : public UiFixture {
 protected:
  void Open(int stage) {
    Boot();
    StageScene::Build(scene(), stage);
    Step(30);
    banner_ = GameTopBannerView::GetInstance();
    ASSERT_NE(banner_, nullptr);
    stages_ = StageManager::GetInstance();
  }
  int Bursts() const {
    int n = 0;
    GameObject* stars = banner_->starsObj.get();
    for (int i = 0; i < stars->childCount(); ++i) {
      const GameObject* c = stars->GetChild(i);
      if (c->name().rfind("StarBurst", 0) == 0 && c->IsAlive()) ++n;
    }
    return n;
  }
  // The first stage whose second gather slot is a case target, else 0.
  int FirstCaseStage() {
    for (int s = 1; s <= 300; ++s) {
      stages_->GotoStage(s);
      if (stages_->GetGatherType(2) == StageData::BACKGROUND_CASE_FULL &&
          stages_->GetGatherEnabled(2) && !stages_->GetGatherEnabled(3))
        return s;
    }
    return 0;
  }
  GameTopBannerView* banner_ = nullptr;
  StageManager* stages_ = nullptr;
};

TEST_F(TopBanner, StarsFillAtTargetMidpointAndFullScore) {
  Open(4);  // target 10000, full 30000
  const int t = stages_->TargetScore(), f = stages_->FullScore();
  ASSERT_GT(f, t);
  ASSERT_GT(t, 0);
  struct Case {
    int score, stars;
  } cases[] = {{0, 0},           {t - 1, 0}, {t, 1}, {(t + f) / 2 - 1, 1},
               {(t + f) / 2, 2}, {f - 1, 2}, {f, 3}, {f * 3, 3}};
  for (const Case& c : cases) {
    banner_->ShowWindow();
    banner_->UpdateStars(c.score);
    EXPECT_EQ(banner_->GetStageStars(), c.stars) << "score " << c.score;
    EXPECT_EQ(GameTopBannerView::StarsForScore(c.score), c.stars) << "score " << c.score;
  }
  // At the target the bar is full and star 1 only.
  banner_->ShowWindow();
  banner_->UpdateStars(t);
  EXPECT_FLOAT_EQ(banner_->_scoreFill->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(banner_->_star2->fillAmount, 0.0f);
  EXPECT_FLOAT_EQ(banner_->_star3->fillAmount, 0.0f);
}

TEST_F(TopBanner, EachStarBurstsOnceAsItFills) {
  Open(4);
  const int t = stages_->TargetScore(), f = stages_->FullScore();
  banner_->ShowWindow();
  banner_->UpdateStars(t / 2);
  EXPECT_EQ(Bursts(), 0);
  banner_->UpdateStars(t);
  EXPECT_EQ(Bursts(), 1);
  // Rising further, or counting the same score again, makes no second one.
  banner_->UpdateStars(t + 1);
  banner_->UpdateStars(t + 1);
  EXPECT_EQ(Bursts(), 1);
  banner_->UpdateStars(f);
  EXPECT_EQ(Bursts(), 3);
  banner_->UpdateStars(f + 500);
  EXPECT_EQ(Bursts(), 3);
  // The bursts fade out and go.
  Step(40);
  EXPECT_EQ(Bursts(), 0);
  // A new stage starts with empty stars, and they burst again.
  banner_->ShowWindow();
  EXPECT_EQ(banner_->GetStageStars(), 0);
  banner_->UpdateStars(f);
  EXPECT_EQ(Bursts(), 3);
}

TEST_F(TopBanner, FillsWithoutATargetOrAFullScoreAboveIt) {
  using F = GameTopBannerView::StarFills;
  const F none = GameTopBannerView::FillsForScore(0, 0, 0);
  EXPECT_FLOAT_EQ(none.star1, 1.0f);
  EXPECT_FLOAT_EQ(none.star3, 1.0f);
  // The first stages have their full score at the target: all three at once.
  const F flat = GameTopBannerView::FillsForScore(999, 1000, 1000);
  EXPECT_FLOAT_EQ(flat.star2, 0.0f);
  const F reached = GameTopBannerView::FillsForScore(1000, 1000, 1000);
  EXPECT_FLOAT_EQ(reached.star2, 1.0f);
  EXPECT_FLOAT_EQ(reached.star3, 1.0f);
}

TEST_F(TopBanner, SlidesInWhenTheBoardIsReadyAndOutAtOnceWhenItGoes) {
  Open(1);
  GameObject* b = banner_->bannerObj.get();
  Step(70);
  EXPECT_FLOAT_EQ(b->localPosition().y, static_cast<float>(banner_->GetShowPos()));
  GameEngine::GetInstance()->GameDestroy();
  EXPECT_FLOAT_EQ(b->localPosition().y, static_cast<float>(banner_->HIDE_POS_Y));
}

TEST_F(TopBanner, MovesBlockHiddenInTimeModeOrWithoutMoves) {
  Open(1);
  GameObject* moves = banner_->targetMovesObj.get();
  GameEngine* engine = GameEngine::GetInstance();
  struct Case {
    bool timeMode;
    int moves;
    float scale;
  } cases[] = {{true, 20, 0.0f}, {false, -1, 0.0f}, {false, 0, 1.0f}, {false, 20, 1.0f}};
  for (const Case& c : cases) {
    engine->timeMode = c.timeMode;
    stages_->SetStageMoves(c.moves);
    banner_->ShowWindow();
    EXPECT_FLOAT_EQ(moves->localScale().x, c.scale) << c.timeMode << " " << c.moves;
  }
  // Each change of the moves flashes beside the label.
  stages_->SetStageMoves(7);
  const int before = moves->childCount();
  banner_->UpdateMoves();
  EXPECT_EQ(banner_->_movesLabel->text, "7");
  EXPECT_EQ(moves->childCount(), before + 1);
}

TEST_F(TopBanner, GoldCellsAndFullCasesCountOnTheBanner) {
  Open(1);
  const int s = FirstCaseStage();
  ASSERT_GT(s, 0) << "no stage with a case target";
  UserManager::GetInstance()->SetStage(s);
  GameView::GetInstance()->stage = s;
  GameEngine::GetInstance()->GameStart();
  Step(30);
  ASSERT_EQ(stages_->StageMode(), StageManager::STAGE_MODE_GATHER);

  // Two slots stand either side of the middle, the third is off.
  EXPECT_EQ(banner_->_gatherObj1->localPosition().x, 45.0f);
  EXPECT_EQ(banner_->_gatherObj2->localPosition().x, -45.0f);
  EXPECT_TRUE(banner_->_gatherObj2->activeSelf());
  EXPECT_FALSE(banner_->_gatherObj3->activeSelf());
  EXPECT_EQ(banner_->_gatherFruit1->spriteName, "FruitBg1");
  EXPECT_EQ(banner_->_gatherFruit2->spriteName, "caseFull");

  auto expected = [&](int k) {
    return std::to_string(stages_->GetGatherNum(k)) + "/" +
           std::to_string(stages_->GetGatherTarget(k));
  };
  EXPECT_EQ(banner_->_gatherNumLabel1->text, expected(1));
  const int gold = stages_->GetGatherNum(1);
  // A playable cell that is not gold yet turns gold.
  bool turned = false;
  for (int x = 0; x < GameEngine::GetInstance()->row && !turned; ++x) {
    for (int y = 0; y < GameEngine::GetInstance()->colum && !turned; ++y) {
      const int v = stages_->GetBackgroundBlockType(x, y);
      if (v == 1) {
        stages_->SetBackgroundGold(x, y);
        turned = true;
      }
    }
  }
  ASSERT_TRUE(turned);
  EXPECT_EQ(stages_->GetGatherNum(1), gold + 1);
  EXPECT_EQ(banner_->_gatherNumLabel1->text, expected(1));

  // Cases fill one by one up to the target, which ticks the slot.
  EXPECT_EQ(banner_->_gatherOK2->alpha(), 0.0f);
  const int cases = stages_->GetGatherTarget(2);
  for (int i = 0; i < cases; ++i) stages_->AddGatherType(StageData::BACKGROUND_CASE_FULL);
  EXPECT_EQ(banner_->_gatherNumLabel2->text, expected(2));
  EXPECT_EQ(banner_->_gatherNumLabel2->text, std::to_string(cases) + "/" + std::to_string(cases));
  EXPECT_EQ(banner_->_gatherOK2->alpha(), 1.0f);
}

TEST_F(TopBanner, OneGatherSlotStandsInTheMiddle) {
  Open(1);
  ASSERT_FALSE(stages_->GetGatherEnabled(2));
  EXPECT_EQ(banner_->_gatherObj1->localPosition().x, 0.0f);
  EXPECT_TRUE(banner_->_gatherObj1->activeSelf());
  EXPECT_FALSE(banner_->_gatherObj2->activeSelf());
  EXPECT_TRUE(banner_->targetGatherObj->activeSelf());
  EXPECT_FALSE(banner_->targetScoreObj->activeSelf());
}

TEST(GatherSprites, NamesByPieceType) {
  EXPECT_EQ(GameTopBannerView::GetGatherSpriteName(33), "cubeEgg3");
  EXPECT_EQ(GameTopBannerView::GetGatherSpriteName(52), "FruitPig");
  EXPECT_EQ(GameTopBannerView::GetGatherSpriteName(53), "FruitBg1");
  EXPECT_EQ(GameTopBannerView::GetGatherSpriteName(60), "caseFull");
  EXPECT_EQ(GameTopBannerView::GetGatherSpriteName(1), "");
}

}  // namespace

namespace {

// Quick runs keep a combo going: the bar fills at each and drains over the
// three seconds the next one has; the count shows only while a combo runs.
TEST_F(TopBanner, ComboBarFillsAtEachRunAndTheCountShowsWhileItRuns) {
  Open(2);
  GameObject* combo = banner_->bannerObj->FindDescendant("Combo");
  ASSERT_NE(combo, nullptr);
  auto* fill = combo->FindDescendant(ComboSlider::FILL_CHILD)->GetComponent<platform::Sprite>();
  auto* label = combo->FindDescendant("Combo-Label")->GetComponent<platform::Label>();
  Step(2);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
  EXPECT_FLOAT_EQ(label->color.a, 0.0f);

  ComboManager::GetInstance()->Action();
  Step(1);
  EXPECT_GT(fill->fillAmount, 0.9f);
  EXPECT_FLOAT_EQ(label->color.a, 0.0f);  // one run is no combo yet
  ComboManager::GetInstance()->Action();
  Step(1);
  EXPECT_FLOAT_EQ(label->color.a, 1.0f);
  EXPECT_NE(label->text.find('1'), std::string::npos) << label->text;
  Step(200);  // more than three seconds
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
  EXPECT_FLOAT_EQ(label->color.a, 0.0f);
}

}  // namespace
