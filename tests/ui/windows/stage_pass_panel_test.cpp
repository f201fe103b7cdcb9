/*
 * Checks the stage-pass panel, the stage-complete title and the congratulations label in a booted
 * UI scene that is stepped by hand. The fixture wires the panel to bare sprites and labels, while
 * a game view supplies the score and a stub banner the star count. A win is driven in order:
 * values first, then preload, then loaded, then enough frames for the star effects to end. Results
 * are read back from the widgets and from the records StageManager keeps per stage, which stay in
 * place between the passes of a loop.
 */
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "stages/StageManager.h"
#include "ui/UiFixture.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/game/GameView.h"
#include "ui/game/StageCompletePanel.h"
#include "ui/map/CongratulationsLabel.h"
#include "ui/windows/StagePassPanel.h"

namespace {

using platform::GameObject;

struct StarsBanner : GameTopBannerView {
  int stars = 0;
  int GetStageStars() const override { return stars; }
};

class StagePass : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
    // The view and the banner are plain members, not components of a scene object, so their
    // lifecycle calls are made by hand.
    view_.Start();
    banner_.OnEnable();
    UserManager::GetInstance()->SetStage(7);
    GameObject* w = scene().CreateObject("StagePass");
    panel_ = w->AddComponent<StagePassPanel>();
    auto sprite = [&](const char* name) {
      return scene().CreateObject(name, w)->AddComponent<platform::Sprite>();
    };
    panel_->_star1 = sprite("star1");
    panel_->_star2 = sprite("star2");
    panel_->_star3 = sprite("star3");
    // Starting from another picture keeps Gold false until the panel itself changes the star.
    for (platform::Sprite* s : {panel_->_star1.get(), panel_->_star2.get(), panel_->_star3.get()})
      s->spriteName = "star_empty";
    panel_->_newRecordSprite = sprite("newRecord");
    panel_->_stageScoreLabel = scene().CreateObject("score", w)->AddComponent<platform::Label>();
    panel_->_highScoreLabel = scene().CreateObject("best", w)->AddComponent<platform::Label>();
    Step();
  }
  void TearDown() override {
    // Both objects die with the fixture, so their static instances are cleared before the next
    // test could reach them.
    GameView::ClearInstance();
    GameTopBannerView::ClearInstance();
    UiFixture::TearDown();
  }
  // Picture and tint must both match: a "star" still tinted 0.4 grey does not count as gold.
  bool Gold(const platform::Ref<platform::Sprite>& s) const {
    return s->spriteName == "star" && s->color == platform::Color(1, 1, 1, 1);
  }
  void Win(int score, int stars) {
    view_.SetScore(score);
    banner_.stars = stars;
    panel_->PanelPreload();
    panel_->PanelLoaded();
    Step(120);  // every star effect has ended
  }

  GameView view_;
  StarsBanner banner_;
  StagePassPanel* panel_ = nullptr;
};

TEST_F(StagePass, StarsFillOneAfterAnotherUpToTheEarnedCount) {
  struct Case {
    int stars;
    bool gold1, gold2, gold3;
  };
  // The cases share one panel and stage 7, and their star counts rise, so the last win is also the
  // best when the record is read after the loop.
  for (Case c :
       {Case{0, false, false, false}, Case{2, true, true, false}, Case{3, true, true, true}}) {
    SCOPED_TRACE(c.stars);
    Win(1000, c.stars);
    EXPECT_EQ(Gold(panel_->_star1), c.gold1);
    EXPECT_EQ(Gold(panel_->_star2), c.gold2);
    EXPECT_EQ(Gold(panel_->_star3), c.gold3);
    if (!c.gold3) {
      EXPECT_EQ(panel_->_star3->color, (platform::Color{0.4f, 0.4f, 0.4f, 1}));
    }
  }
  // The stored stars keep the best.
  EXPECT_EQ(StageManager::StageStars(7), 3);
}

TEST_F(StagePass, TheSecondStarWaitsForTheFirstEffect) {
  view_.SetScore(10);
  banner_.stars = 2;
  panel_->PanelPreload();
  panel_->PanelLoaded();
  Step(2);
  EXPECT_FALSE(Gold(panel_->_star1));
  // Two frames in, the first star's effect is still running and the index has not moved on; 62
  // frames in all are enough for both stars.
  EXPECT_EQ(panel_->starIndex, 1);
  Step(60);
  EXPECT_TRUE(Gold(panel_->_star1));
  EXPECT_TRUE(Gold(panel_->_star2));
}

TEST_F(StagePass, ZeroStarsNeverLowerTheRecord) {
  // A record of 2 is stored first, so that a win with no stars has something it could wrongly
  // lower.
  StageManager::SetStageStars(7, 2);
  Win(500, 0);
  EXPECT_EQ(StageManager::StageStars(7), 2);
  EXPECT_FALSE(Gold(panel_->_star1));
}

TEST_F(StagePass, ScoresAndTheNewRecordMark) {
  struct Case {
    int stored, score;
    bool newRecord;
    const char* best;
  };
  // Equal to the stored best counts as a new record.
  int stage = 20;
  for (Case c :
       {Case{0, 900, true, "900"}, Case{1200, 900, false, "1200"}, Case{900, 900, true, "900"}}) {
    SCOPED_TRACE(c.stored);
    // The cases use stages 21, 22 and 23, so no case meets a record left by the one before.
    UserManager::GetInstance()->SetStage(++stage);
    StageManager::SetStageScore(stage, c.stored);
    Win(c.score, 1);
    EXPECT_EQ(panel_->_stageScoreLabel->text, std::to_string(c.score));
    EXPECT_EQ(panel_->_highScoreLabel->text, c.best);
    EXPECT_FLOAT_EQ(panel_->_newRecordSprite->alpha(), c.newRecord ? 1.0f : 0.0f);
    EXPECT_EQ(StageManager::StageScore(stage), std::max(c.stored, c.score));
  }
}

TEST_F(StagePass, StageCompleteTitleDropsFliesAndShrinks) {
  GameObject* o = scene().CreateObject("complete");
  o->SetLocalPosition({0, 100, 0});
  auto* panel = o->AddComponent<StageCompletePanel>();
  Step();
  EXPECT_EQ(o->localScale(), (platform::Vec3{0, 0, 0}));
  panel->Show(true);
  EXPECT_FLOAT_EQ(o->localScale().x, 3.0f);
  Step(20);
  panel->Show(true);  // a second show does not restart it
  // The 20 frames stepped since the first show are still counted; a restart would have set the
  // index back.
  EXPECT_EQ(panel->frameIndex, 20);
  Step(25);
  EXPECT_GT(o->localScale().x, 1.0f);
  EXPECT_LT(o->localScale().x, 3.0f);
  Step(20);
  EXPECT_FLOAT_EQ(o->localScale().x, 1.0f);
  // Frames 45, 65 and 125 after the show are sampled: scale between 3 and 1, then 1, then still 1
  // with the height moved from 100 to 350.
  Step(60);
  EXPECT_FLOAT_EQ(o->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(o->localPosition().y, 350.0f);
  panel->Show(false);
  EXPECT_EQ(o->localScale(), (platform::Vec3{0, 0, 0}));
}

TEST_F(StagePass, CongratulationsShowFromStage64) {
  GameObject* o = scene().CreateObject("congrats");
  o->AddComponent<CongratulationsLabel>();
  UserManager::GetInstance()->SetStage(63);
  Step(2);
  EXPECT_EQ(o->localScale(), (platform::Vec3{0, 0, 1}));
  // Nothing tells the label about the change: it must notice the new stage within one step.
  UserManager::GetInstance()->SetStage(64);
  Step();
  EXPECT_EQ(o->localScale(), (platform::Vec3{64, 64, 1}));
}

}  // namespace
