/*
 * Turns clicks into calls on the managers and windows, each looked up at the moment of the click
 * and skipped when absent. Most handlers play the click sound first; the boost, bomb, pause and
 * score buttons play none here.
 */
#include "ui/views/MenuButtons.h"

#include "board/GameEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"
#include "ui/effects/Decorations.h"
#include "ui/views/BoostPanel.h"
#include "ui/views/ButtonCalls.h"
#include "ui/views/LocalLeaderBoardPanel.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/PauseWindow.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

int AboutButton::_score = 1000;

namespace {

void ShowBoosts() {
  // The current view must be noted before Show changes it, or Back would lead to the boost view
  // itself.
  if (UIManager* ui = UIManager::GetInstance()) BoostPanel::NoteBackView(ui->CurrentView());
  Show(UIManager::VIEW_BOOST);
}

}  // namespace

void AboutButton::OnClick() {
  Click();
  Show(UIManager::VIEW_ABOUT);
  // The credits roll again from the top.
  if (AutoScrollLabel* credits = AutoScrollLabel::GetInstance()) credits->ScrollFromStart();
}

void AboutBackButton::OnClick() {
  Click();
  Show(UIManager::VIEW_SPLASH);
}

void BoostViewButton::OnClick() { ShowBoosts(); }

void ChooseBoostButton::OnClick() { ShowBoosts(); }

void BombButton::OnClick() {
  if (GameEngine* engine = GameEngine::GetInstance()) engine->SetBombPressed(true);
}

void SettingButton::Start() { _targetSprite = GetComponent<platform::Sprite>(); }

void SettingButton::OnClick() {
  Click();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->ShowSettingWindow();
}

void CloseSettingButton::Start() { _targetSprite = GetComponent<platform::Sprite>(); }

void CloseSettingButton::OnClick() {
  Click();
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->CloseSettingWindow();
}

void SystemButton::OnClick() {
  GameEngine* engine = GameEngine::GetInstance();
  // A stage about to end gets neither the window nor the pause. Without an engine, as on the map,
  // the window still opens and only the pause is left out.
  if (engine != nullptr && engine->GamePendingEnd()) return;
  if (PauseWindow* menu = PauseWindow::GetInstance()) menu->Show();
  if (engine != nullptr) engine->GamePause();
}

void LocalScoresButton::OnClick() {
  // The list is rebuilt on each click; nothing happens until the panel's Start has set its
  // instance.
  if (LocalLeaderBoardPanel* panel = LocalLeaderBoardPanel::GetInstance())
    panel->ConstructLeaderBoard();
}
