// The path through the map reads in order: each chapter's island touches
// the one before it, the island right above another holds the next or the
// previous chapter, and the stages follow one another without jumps. On the
// map itself the mouse wheel scrolls and a flick stops within a few islands.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "platform/draw/Viewport.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/WidgetMeasures.h"
#include "ui/UiFixture.h"
#include "ui/map/MapLayout.h"
#include "ui/map/MapPanel.h"
#include "ui/views/UIManager.h"

namespace {

using platform::Vec3;

constexpr int kChapters =
    (MapPanel::STAGE_NUM + MapLayout::STAGES_PER_CHAPTER - 1) / MapLayout::STAGES_PER_CHAPTER;

TEST(MapPath, EachChapterFollowsTheOneBeforeIt) {
  for (int c = 0; c + 1 < kChapters; ++c) {
    const Vec3 a = MapLayout::IslandCentre(c), b = MapLayout::IslandCentre(c + 1);
    const float dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y);
    // Neighbours: one island up, down or across, never further.
    const bool above = dx < 1.0f && std::fabs(dy - MapLayout::ISLAND_HEIGHT) < 1.0f;
    const bool beside = dy < 1.0f && std::fabs(dx - MapLayout::ISLAND_WIDTH) < 1.0f;
    EXPECT_TRUE(above || beside) << "chapters " << c + 1 << " and " << c + 2;
  }
}

TEST(MapPath, TheIslandAboveHoldsTheNextOrThePreviousChapter) {
  // Scrolling straight up the map from chapter 1 reads 1, 2, 3 ... in turn.
  for (int c = 0; c < kChapters; ++c) {
    const Vec3 a = MapLayout::IslandCentre(c);
    for (int d = 0; d < kChapters; ++d) {
      const Vec3 b = MapLayout::IslandCentre(d);
      if (std::fabs(a.x - b.x) > 1.0f) continue;
      if (std::fabs(b.y - a.y - MapLayout::ISLAND_HEIGHT) > 1.0f) continue;
      EXPECT_EQ(std::abs(d - c), 1) << "chapter " << d + 1 << " sits above " << c + 1;
    }
  }
  EXPECT_GT(MapLayout::IslandCentre(1).y, MapLayout::IslandCentre(0).y);
  EXPECT_FLOAT_EQ(MapLayout::IslandCentre(1).x, MapLayout::IslandCentre(0).x);
}

TEST(MapPath, StagesFollowOneAnotherWithoutJumps) {
  for (int n = 1; n < MapPanel::STAGE_NUM; ++n) {
    const float step = (MapLayout::StagePosition(n + 1) - MapLayout::StagePosition(n)).Length();
    EXPECT_LT(step, 360.0f) << n << " to " << n + 1;
  }
  // Every sign stands on its own island, clear of that island's stages.
  for (int c = 0; c < kChapters; ++c) {
    const Vec3 sign = MapLayout::SignPosition(c);
    const Vec3 island = MapLayout::IslandCentre(c);
    EXPECT_LT(std::fabs(sign.x - island.x), MapLayout::ISLAND_WIDTH / 2) << c + 1;
    EXPECT_LT(std::fabs(sign.y - island.y), MapLayout::ISLAND_HEIGHT / 2) << c + 1;
    for (int i = 1; i <= MapLayout::STAGES_PER_CHAPTER; ++i) {
      const int stage = c * MapLayout::STAGES_PER_CHAPTER + i;
      if (stage > MapPanel::STAGE_NUM) break;
      const Vec3 s = MapLayout::StagePosition(stage);
      // The sign is 130 x 84, a button 84 x 84.
      const bool apart = std::fabs(s.x - sign.x) > 107.0f || std::fabs(s.y - sign.y) > 84.0f;
      EXPECT_TRUE(apart) << "sign " << c + 1 << " over stage " << stage;
    }
  }
}

class MapScrolling : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
    platform::WidgetMeasures::Install();
    runner_ = std::make_unique<platform::HeadlessRunner>(engine());
    GameScene::Build(scene());
    runner_->Run(5);
    UIManager::GetInstance()->ShowView(UIManager::VIEW_MAIN);
    runner_->Run(130);
    map_ = MapPanel::GetInstance();
    ASSERT_NE(map_, nullptr);
  }
  void TearDown() override {
    runner_.reset();
    UiFixture::TearDown();
  }
  Vec3 MapPos() const { return map_->gameObject()->localPosition(); }
  std::unique_ptr<platform::HeadlessRunner> runner_;
  MapPanel* map_ = nullptr;
};

TEST_F(MapScrolling, ANewPlayersFirstStageIsInSightAndTakesTheClick) {
  const platform::GameObject* first = map_->stages[0].get();
  ASSERT_NE(first, nullptr);
  const auto view = platform::Viewport::For(scene(), 640, 960);
  const platform::Vec2 at = view.WorldToScreen(first->WorldPosition().xy());
  EXPECT_GT(at.x, 40.0f);
  EXPECT_LT(at.x, 600.0f);
  // Not under the bars at the top and foot of the map: the click is its own.
  const platform::GameObject* hit = platform::InputSystem::HitTest(scene(), 640, 960, at);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "Stage1");
}

TEST_F(MapScrolling, TheWheelScrollsTheMap) {
  // Stage 1 is at the map's foot: the wheel away from the user goes up.
  const Vec3 start = MapPos();
  runner_->Wheel(engine().frameCount(), {320, 480}, 3);
  runner_->Run(2);
  EXPECT_LT(MapPos().y, start.y - 200.0f) << "the map moves down, showing what is above";
  const float up = MapPos().y;
  runner_->Wheel(engine().frameCount(), {320, 480}, -1);
  runner_->Run(2);
  EXPECT_GT(MapPos().y, up);
  // Past the foot it stops there.
  runner_->Wheel(engine().frameCount(), {320, 480}, -50);
  runner_->Run(2);
  EXPECT_NEAR(MapPos().y, start.y, 0.5f);
}

TEST_F(MapScrolling, AQuickFlickStopsWithinAFewIslands) {
  const Vec3 start = MapPos();
  // 600 pixels in three frames, then let go.
  runner_->Drag(engine().frameCount(), {320, 200}, {320, 800}, 3);
  runner_->Run(400);
  const float went = start.y - MapPos().y;
  EXPECT_GT(went, 600.0f) << "the flick carries on past the drag";
  EXPECT_LT(went, 600.0f + 2.5f * MapLayout::ISLAND_HEIGHT) << "not across the map";
}

}  // namespace
