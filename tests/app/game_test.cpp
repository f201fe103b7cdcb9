/*
 * Starts one Game in an inner scope, steps it until its managers exist, and checks that their
 * instances are null once that scope closes. A second Game on another folder must then not show
 * the value set in the first.
 */
#include "app/Game.h"

#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "platform/services/Clock.h"
#include "player/LifeManager.h"
#include "player/UserManager.h"
#include "support/TempDir.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

namespace {

using testing_support::TempDir;

platform::Engine::Options OptionsFor(const std::filesystem::path& dir, platform::FakeClock& clock) {
  platform::Engine::Options options;
  options.dataDir = dir;
  // Options holds only the clock's address, so the clock has to outlive the Game; the test
  // declares it ahead of both games.
  options.clock = &clock;
  return options;
}

// Nothing of one game reaches the next: its managers are gone with it, and
// the plain singletons read the new game's store.
TEST(Game, ClearsEveryInstanceWhenItEnds) {
  TempDir first, second;
  platform::FakeClock clock;
  {
    Game game(OptionsFor(first.path(), clock));
    GameScene::Build(game.engine().scene());
    for (int i = 0; i < 5; ++i) game.engine().Step();
    ASSERT_NE(UIManager::GetInstance(), nullptr);
    ASSERT_NE(MessageWindow::GetInstance(), nullptr);
    ASSERT_NE(LifeManager::GetInstance(), nullptr);
    UserManager::GetInstance()->SetCorns(4321);
  }
  EXPECT_EQ(UIManager::GetInstance(), nullptr);
  EXPECT_EQ(MessageWindow::GetInstance(), nullptr);
  EXPECT_EQ(LifeManager::GetInstance(), nullptr);

  Game next(OptionsFor(second.path(), clock));
  EXPECT_NE(UserManager::GetInstance()->Corns(), 4321);
}

}  // namespace
