// The game's own windows as a player sees them open: nothing of a window
// shows before its entrance, and the first frame it shows, its contents
// show with it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/GameEngine.h"
#include "platform/draw/DrawList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/UserManager.h"
#include "ui/SceneFixture.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

namespace {

using platform::GameObject;

class WindowEntrance : public SceneFixture {
 protected:
  // The largest drawn alpha among the widgets at and below o; 0 when none.
  float Shown(const GameObject* o) {
    float most = 0.0f;
    for (const platform::Drawable& d : platform::DrawList::Collect(scene())) {
      for (const GameObject* p = d.object; p != nullptr; p = p->parent()) {
        if (p != o) continue;
        most = std::max(most, d.color.a);
        break;
      }
    }
    return most;
  }
  // The window manager's newest window.
  GameObject* Newest() {
    GameObject* root = mw()->gameObject();
    return root->childCount() > 0 ? root->GetChild(root->childCount() - 1) : nullptr;
  }
};

TEST_F(WindowEntrance, NothingShowsBeforeTheEntranceAndTheContentsComeWithThePanel) {
  struct Case {
    const char* name;
    int view;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"pause, by the back key in a stage", UIManager::VIEW_GAME,
       [this] {
         runner_->KeyEvent(engine().frameCount(), platform::Key::Escape, true);
         runner_->KeyEvent(engine().frameCount() + 1, platform::Key::Escape, false);
         runner_->Run(2);  // the key goes down, then up: the window is made
       }},
      {"stage description", UIManager::VIEW_MAIN,
       [this] { mw()->ShowStageDescWindow(); }},
      {"quit question", UIManager::VIEW_MAIN,
       [this] {
         mw()->ShowMessage("Quit game?", MessageWindow::MESSAGE_QUIT_GAME,
                             MessageWindow::MESSAGE_WINDOW_QUIT_GAME);
       }},
      {"settings", UIManager::VIEW_MAIN, [this] { mw()->ShowSettingWindow(); }},
      {"coin shop", UIManager::VIEW_MAIN, [this] { mw()->PurchaseGoldCorns(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserManager::GetInstance()->SetStage(1);
    GoTo(c.view);
    if (c.view == UIManager::VIEW_GAME) {
      ASSERT_TRUE(
          runner_->RunUntil([] { return GameEngine::GetInstance()->GameTimePlaying(); }, 600));
      runner_->Run(30);
    }
    const int before = mw()->gameObject()->childCount();
    c.open();
    ASSERT_GT(mw()->gameObject()->childCount(), before);
    GameObject* window = Newest();
    ASSERT_NE(window, nullptr);
    // As made, before the frame that starts its entrance.
    EXPECT_EQ(Shown(window), 0.0f) << "no glimpse of the finished window";
    GameObject* bg = window->FindChild("windowBg");
    ASSERT_NE(bg, nullptr);
    // The first frame the panel shows, every content item shows with it.
    ASSERT_TRUE(runner_->RunUntil([&] { return Shown(bg) > 0.0f; }, 3));
    const float panel = Shown(bg);
    std::vector<std::pair<GameObject*, float>> first;
    for (int i = 0; i < window->childCount(); ++i) {
      GameObject* item = window->GetChild(i);
      if (item->name().starts_with("Delay") && item->activeSelf())
        first.emplace_back(item, Shown(item));
    }
    EXPECT_FALSE(first.empty());
    runner_->Run(60);
    EXPECT_FLOAT_EQ(Shown(bg), 1.0f);
    for (auto [item, shown] : first) {
      if (Shown(item) == 0.0f) continue;  // an item its window keeps hidden
      EXPECT_GT(shown, 0.0f) << item->name();
      EXPECT_LE(shown, panel + 0.02f) << item->name() << " fades with the panel";
    }
    // Away again, for the next case.
    mw()->Hide();
    mw()->CloseStageDescWindow();
    mw()->CloseSettingWindow();
    mw()->PurchaseClose();
    mw()->ClosePauseWindow();
    runner_->Run(40);
  }
}

}  // namespace
