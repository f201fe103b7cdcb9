#include "board/GameEngine.h"
#include "platform/input/Input.h"
#include "player/SettingManager.h"
#include "services/DesktopAdActivity.h"
#include "sound/MusicManager.h"
#include "ui/game/PauseButton.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/map/MainView.h"
#include "ui/views/BoostPanel.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/PauseWindow.h"

namespace {

void PlayClickSound() {
  if (!SettingManager::GetInstance()->IsSEEnable()) return;
  if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
}

}  // namespace

void GameEngine::OnGUI() {
  if (platform::Input::GetKeyDown(platform::Key::Escape)) escPressed = true;
  // Only a release after a press this engine saw acts, and only once.
  if (platform::Input::GetKeyUp(platform::Key::Escape) && escPressed) {
    escPressed = false;
    if (HandleBackKey()) return;
  }
  LineConnectStep();
}

bool GameEngine::HandleBackKey() {
  // An ad on the screen takes the key first.
  if (DesktopAdActivity::HandleBackKey()) return true;
  MessageWindow* window = MessageWindow::GetInstance();
  if (window != nullptr && window->IsMessageWindowOn()) {
    PlayClickSound();
    window->Hide();
    return true;
  }
  // The topmost thing takes the key: the menus' pause window, then the
  // window manager's windows, and only then the view under them.
  if (PauseWindow* menu = PauseWindow::GetInstance(); menu != nullptr && menu->IsShown()) {
    PlayClickSound();
    menu->Continue();
    return true;
  }
  if (window != nullptr && window->BackKeyOnTopWindow()) return true;
  UIManager* ui = UIManager::GetInstance();
  if (ui == nullptr) return false;
  switch (ui->CurrentView()) {
    case UIManager::VIEW_MAIN:
    case UIManager::VIEW_SPLASH: {
      PlayClickSound();
      MainView* main = MainView::GetInstance();
      if (main == nullptr || !main->stageViewShow) {
        if (window != nullptr)
          window->ShowMessage("Quit game?", MessageWindow::MESSAGE_QUIT_GAME,
                              MessageWindow::MESSAGE_WINDOW_QUIT_GAME);
      } else {
        if (window != nullptr) window->CloseStageDescWindow();
        if (FacebookLeaderboardPannel* social = FacebookLeaderboardPannel::GetInstance())
          social->HideWindow();
      }
      return true;
    }
    case UIManager::VIEW_GAME:
      // The pause button's rule: no pause while the stage is ending.
      if (!PauseButton::CanPause()) return true;
      PlayClickSound();
      if (window != nullptr) window->ShowPauseWindow();
      return true;
    case UIManager::VIEW_ABOUT:
      PlayClickSound();
      ui->ShowView(UIManager::VIEW_SPLASH);
      return true;
    case UIManager::VIEW_BOOST:
      PlayClickSound();
      BoostPanel::GoBack();
      return true;
    default:
      return false;
  }
}
