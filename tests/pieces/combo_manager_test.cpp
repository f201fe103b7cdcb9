#include <gtest/gtest.h>

#include <vector>

#include "pieces/ComboManager.h"
#include "platform/scene/Engine.h"
#include "platform/services/Clock.h"
#include "ui/game/GameView.h"

namespace {

// Records what the combo counter pays.
struct PaidView : GameView {
  void AddScore(int v) override {
    paid.push_back(v);
    GameView::AddScore(v);
  }
  std::vector<int> paid;
};

// Game time only: the wall clock is a fake that never moves.
class ComboManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComboManager::ResetInstance();
    platform::Engine::Options options;
    options.clock = &clock_;
    engine_ = std::make_unique<platform::Engine>(options);
    view_.Start();
  }
  void TearDown() override {
    GameView::ClearInstance();
    ComboManager::ResetInstance();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  platform::FakeClock clock_;
  std::unique_ptr<platform::Engine> engine_;
  PaidView view_;
};

TEST_F(ComboManagerTest, MatchesWithinThreeSecondsRunUpAndPayTenAStep) {
  ComboManager* combo = ComboManager::GetInstance();
  EXPECT_EQ(combo->GetCombo(), 0);
  combo->Action();  // the first match starts a run at 0: nothing paid
  Frames(60);
  combo->Action();
  Frames(170);  // 2.83 s later
  combo->Action();
  EXPECT_EQ(combo->GetCombo(), 2);
  EXPECT_EQ(view_.paid, (std::vector<int>{10, 20}));
  EXPECT_EQ(view_.Score(), 30);
}

TEST_F(ComboManagerTest, ARunExpiresAfterThreeSeconds) {
  ComboManager* combo = ComboManager::GetInstance();
  combo->Action();
  Frames(10);
  combo->Action();
  EXPECT_EQ(combo->GetCombo(), 1);
  Frames(181);  // just over 3 s
  EXPECT_EQ(combo->GetCombo(), 0);
  combo->Action();
  EXPECT_EQ(combo->GetCombo(), 0);
  EXPECT_EQ(view_.paid, (std::vector<int>{10}));
}

}  // namespace
