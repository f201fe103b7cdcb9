/*
 * Builds the game's interface and checks the stage map against stored progress and screen size:
 * button states, scroll limits, centring on a stage, clouds and dragging. Each test that needs the
 * map calls Boot and then Build, which finds the MapPanel the others work on. Progress goes in
 * through StageManager; once the map is built, a change there reaches the buttons and clouds
 * through UpdateStageStatus and UpdateCloudMusk.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/DragPanel.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "stages/StageManager.h"
#include "ui/UiFixture.h"
#include "ui/map/MainView.h"
#include "ui/map/MapLayout.h"
#include "ui/map/MapPanel.h"
#include "ui/map/StageClickScript.h"
#include "ui/views/ScreenBuilder.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

namespace {

using platform::GameObject;

// The game's own interface, on the map.
class StageMap : public UiFixture {
 protected:
  // Needs Boot first, for the scene. The panel is looked up after two steps, and map_ is what the
  // other helpers dereference.
  void Build() {
    ScreenBuilder::Build(scene());
    Step(2);
    map_ = MapPanel::GetInstance();
    ASSERT_NE(map_, nullptr);
  }
  // Stages count from 1 and the array from 0, so stage 5 is stages[4]; a stage of 0 or less must
  // not be passed.
  StageClickScript* Button(int stage) {
    return map_->stages[stage - 1]->GetComponent<StageClickScript>();
  }
  float Alpha(int stage) { return Button(stage)->_sprite->alpha(); }
  std::string Stars(int stage) {
    return map_->stages[stage - 1]
        ->FindChild("stageStars")
        ->GetComponent<platform::Sprite>()
        ->spriteName;
  }
  platform::Vec3 MapPos() const { return map_->gameObject()->localPosition(); }

  MapPanel* map_ = nullptr;
};

TEST_F(StageMap, ButtonsFollowTheStoredLocksAndStarsAcrossARestart) {
  Boot();
  StageManager::SetStageLocked(2, false);
  StageManager::SetStageLocked(3, false);
  StageManager::SetStageStars(1, 3);
  StageManager::SetStageStars(2, 1);
  StageManager::SetHighestStage(2);
  // The restart comes between storing and building, so the buttons can only show what was kept in
  // storage.
  Restart();
  Build();

  struct Expect {
    int stage;
    bool locked;
    int stars;
  };
  for (Expect e : {Expect{1, false, 3}, Expect{2, false, 1}, Expect{3, false, 0},
                   Expect{4, true, 0}, Expect{300, true, 0}}) {
    SCOPED_TRACE(e.stage);
    StageClickScript* b = Button(e.stage);
    EXPECT_EQ(b->Stage(), e.stage);
    EXPECT_EQ(b->Locked(), e.locked);
    EXPECT_EQ(b->Stars(), e.stars);
    EXPECT_EQ(b->_sprite->spriteName, e.locked ? "StageOff" : "StageOn");
    EXPECT_FLOAT_EQ(Alpha(e.stage), e.locked ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(b->_label->alpha(), e.locked ? 0.0f : 1.0f);
    EXPECT_EQ(b->_label->text, std::to_string(e.stage));
    // The star sprite is compared on open buttons only; a locked one has its sprite and label at
    // alpha 0.
    if (!e.locked) {
      EXPECT_EQ(Stars(e.stage), "map_stars_" + std::to_string(e.stars));
    }
  }

  // A stage won since: only its button changes, after the refresh.
  StageManager::SetStageLocked(4, false);
  // The button keeps its own lock state, so the changed store alone does not open it.
  EXPECT_TRUE(Button(4)->Locked());
  map_->UpdateStageStatus(4);
  EXPECT_FALSE(Button(4)->Locked());
  EXPECT_TRUE(Button(5)->Locked());
}

TEST_F(StageMap, LockedButtonsIgnorePressAndClick) {
  Boot();
  Build();
  StageClickScript* locked = Button(2);
  locked->OnPress(true);
  locked->OnClick();
  // The press must not dim it either: the colour stays white with alpha 0, where an open button
  // goes to 0.4 grey.
  EXPECT_EQ(locked->_sprite->color, (platform::Color{1, 1, 1, 0}));
  EXPECT_FALSE(MessageWindow::GetInstance()->_stageDescWindow);
  StageClickScript* open = Button(1);
  open->OnPress(true);
  EXPECT_EQ(open->_sprite->color, (platform::Color{0.4f, 0.4f, 0.4f, 1}));
  open->OnPress(false);
  EXPECT_EQ(open->_sprite->color, (platform::Color{1, 1, 1, 1}));
  open->OnClick();
  EXPECT_TRUE(MessageWindow::GetInstance()->_stageDescWindow);
  // A click on an open button selects the stage in both managers, besides opening the description.
  EXPECT_EQ(UserManager::GetInstance()->Stage(), 1);
  EXPECT_EQ(StageManager::GetInstance()->CurrentStage(), 1);
}

TEST_F(StageMap, ScrollLimitsFollowTheScreen) {
  struct Case {
    int w, h;
  };
  for (Case c : {Case{640, 960}, Case{1080, 1920}}) {
    SCOPED_TRACE(c.w);
    Boot(c.w, c.h);
    Build();
    // The larger ratio wins, so at least 640 by 960 units stay in view. At 1080 x 1920 the ratios
    // are about 0.593 and 0.5, giving 640 by 1137.8 units and a yOffMin of 568.9 - 3750 = -3181.1.
    const float s = std::max(640.0f / c.w, 960.0f / c.h);
    EXPECT_FLOAT_EQ(map_->yOffMin, s * c.h * 0.5f - 3750.0f);
    EXPECT_FLOAT_EQ(map_->yOffMax, 750.0f - s * c.h * 0.5f);
    EXPECT_FLOAT_EQ(map_->xOffMin, s * c.w * 0.5f - 500.0f);
    EXPECT_FLOAT_EQ(map_->xOffMax, 2500.0f - s * c.w * 0.5f);
    const auto* clip = map_->gameObject()->GetComponent<platform::ClipPanel>();
    EXPECT_NEAR(clip->clipRange.z, s * c.w, 1e-3f);
    EXPECT_NEAR(clip->clipRange.w, s * c.h, 1e-3f);
  }
}

TEST_F(StageMap, GoStageCentresWithinTheLimits) {
  Boot();
  Build();
  // A stage in the middle of the map is centred.
  const platform::Vec3 mid = MapLayout::StagePosition(150);
  map_->GoStage(150);
  // The map moves opposite to the stage, while the clip centre moves with it, so the clipped
  // window stays where it is on the screen.
  EXPECT_FLOAT_EQ(MapPos().x, -mid.x);
  EXPECT_FLOAT_EQ(MapPos().y, -mid.y);
  const auto* clip = map_->gameObject()->GetComponent<platform::ClipPanel>();
  EXPECT_FLOAT_EQ(clip->clipRange.x, mid.x);
  EXPECT_FLOAT_EQ(clip->clipRange.y, mid.y);

  // Stage 1 sits near the bottom-left corner: the map stops at the limits.
  map_->GoStage(1);
  // The limits are offsets of the view, so the map's own position is their negative: at 640 x 960
  // xOffMin is 320 - 500 = -180 and the map stops at x = 180.
  EXPECT_FLOAT_EQ(MapPos().x, -map_->xOffMin);
  EXPECT_FLOAT_EQ(MapPos().y, -map_->yOffMin);

  map_->GoStage(300);
  const platform::Vec3 at300 = MapPos();
  // Moves away first; otherwise a GoStage(301) that did nothing would pass too.
  map_->GoStage(150);
  map_->GoStage(301);
  EXPECT_EQ(MapPos(), at300) << "301 is taken as 300";
  for (int stage : {0, -5}) {
    map_->GoStage(stage);
    EXPECT_EQ(MapPos(), at300) << stage;
  }
  // A stage within 300 but beyond the buttons the map holds does nothing.
  map_->stageNum = 120;
  map_->GoStage(200);
  EXPECT_EQ(MapPos(), at300);
}

TEST_F(StageMap, CloudsClearAsTheHighestStageRises) {
  Boot();
  Build();
  // Clouds are indexed from 1 here, and alpha above 0 counts as shown.
  auto visible = [&](int n) { return map_->muskClouds[n]->alpha() > 0.0f; };
  struct Case {
    int highest;
    int hiddenUpTo;  // clouds 1..hiddenUpTo hidden, the rest up to 19 shown
  };
  // Clouds are never shown again, so the cases climb.
  for (Case c : {Case{0, 0}, Case{7, 0}, Case{8, 2}, Case{26, 2}, Case{27, 4}, Case{193, 18},
                 Case{194, 19}, Case{300, 19}}) {
    SCOPED_TRACE(c.highest);
    StageManager::SetHighestStage(c.highest);
    map_->UpdateCloudMusk();
    // With 8 as the highest stage, clouds 1 and 2 are hidden and 3 to 19 shown; 26 changes nothing
    // and 27 hides 3 and 4. Cloud 20 stays visible in every case, even at 300.
    for (int n = 1; n <= 19; ++n) EXPECT_EQ(visible(n), n > c.hiddenUpTo) << "cloud " << n;
    EXPECT_TRUE(visible(20));
  }
}

TEST_F(StageMap, DraggingScrollsTheMapAndStopsAtItsEdge) {
  Boot();
  platform::HeadlessRunner runner(engine());
  Build();
  UIManager::GetInstance()->ShowView(UIManager::VIEW_MAIN);
  runner.Run(130);
  const platform::Vec3 start = MapPos();
  // Drag down: the map moves down, showing stages further up.
  runner.Drag(engine().frameCount(), {320, 300}, {320, 700}, 8);
  runner.Run(12);
  EXPECT_LT(MapPos().y, start.y - 100.0f);
  // Far to the left past the edge: the map stops where the limit is.
  for (int i = 0; i < 6; ++i) {
    // Six drags of 500 pixels make 3000, more than the 2360 units between the two x limits at 640
    // x 960.
    runner.Drag(engine().frameCount(), {100, 480}, {600, 480}, 4);
    runner.Run(8);
  }
  // Gives the map time to settle at the limit, which is then met to within half a unit.
  runner.Run(60);
  EXPECT_NEAR(MapPos().x, -map_->xOffMin, 0.5f);
}

TEST_F(StageMap, ChapterOfAStageAndTheButtonNames) {
  EXPECT_EQ(MapLayout::Chapter(1), 0);
  EXPECT_EQ(MapLayout::Chapter(8), 0);
  EXPECT_EQ(MapLayout::Chapter(9), 1);
  // Chapters count from 0 and hold eight stages: (300 - 1) / 8 is 37 in whole numbers, while
  // stages 8 and 9 fall on either side of the first boundary.
  EXPECT_EQ(MapLayout::Chapter(300), 37);
  Boot();
  Build();
  EXPECT_EQ(map_->stages[4]->name(), "Stage5");
  EXPECT_EQ(Button(5)->Stage(), 5);
  EXPECT_EQ(Button(5)->_label->text, "5");
  // Every stage has a place of its own: no two buttons (84 units) overlap.
  for (int n = 1; n <= 300; ++n) {
    const platform::Vec3 a = MapLayout::StagePosition(n);
    // 42 is half a button, so the whole button and not just its centre has to lie within the map.
    EXPECT_GE(a.x - 42.0f, MapPanel::MAP_X_MIN) << n;
    EXPECT_LE(a.x + 42.0f, MapPanel::MAP_X_MAX) << n;
    EXPECT_GE(a.y - 42.0f, MapPanel::MAP_Y_MIN) << n;
    EXPECT_LE(a.y + 42.0f, MapPanel::MAP_Y_MAX) << n;
    // Starting at n + 1 compares each pair once. The ASSERT stops at the first pair that is too
    // close, which avoids a flood of failures.
    for (int m = n + 1; m <= 300; ++m) {
      ASSERT_GT((MapLayout::StagePosition(m) - a).Length(), 84.0f) << n << " and " << m;
    }
  }
}

}  // namespace
