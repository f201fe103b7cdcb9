/*
 * Turns clicks on the pause buttons into calls on the window manager, game view, board engine and
 * stage manager, each looked up at click time. Most are skipped when absent, but the restart uses
 * the user and stage managers unchecked, so both must exist by then. The two continue handlers
 * share one helper, which prefers the menus' window when it is shown.
 */
#include "ui/windows/PauseButtons.h"

#include "board/GameEngine.h"
#include "player/UserManager.h"
#include "services/AdBannerManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/game/GameView.h"
#include "ui/views/ButtonCalls.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/PauseWindow.h"

using ButtonCalls::Click;
using ButtonCalls::Show;

namespace {

// The menus' window goes with the panel: its continue is the way out.
void ResumeGameView() {
  // Continue() resumes the game view itself, so returning here keeps GameResume from being called
  // on it twice.
  if (PauseWindow* menu = PauseWindow::GetInstance(); menu != nullptr && menu->IsShown()) {
    menu->Continue();
    return;
  }
  if (GameView* view = GameView::GetInstance()) view->GameResume();
}

}  // namespace

void PauseResumeButton::OnClick() {
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->ClosePauseWindow();
  Click();
}

void PauseRestartButton::OnClick() {
  const bool free = freeContinue && freeContinue();
  UserManager* user = UserManager::GetInstance();
  MessageWindow* mw = MessageWindow::GetInstance();
  // At a price of 500, a balance of 500 passes and 499 opens the shop, with nothing closed or
  // charged.
  if (!free && user->Corns() < RESTART_PRICE) {
    Click();
    // The pause window stays open under the shop.
    if (mw != nullptr) mw->PurchaseGoldCorns();
    return;
  }
  if (mw != nullptr) {
    mw->ClosePauseWindow();
    mw->StageFailedClose();
  }
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlaySE(MusicManager::SE_CLIP_USE_CORNS, 100, 2);
  if (!free) user->UseCorns(RESTART_PRICE);
  // The board goes before the window's exit ends, so nothing resumes it.
  if (GameEngine* engine = GameEngine::GetInstance()) engine->GameDestroy();
  // The stage data is reset after the old board is gone and before the game view is shown.
  StageManager::GetInstance()->ReInitStageData(user->Stage());
  Show(UIManager::VIEW_GAME);
  if (AdBannerManager* ads = AdBannerManager::GetInstance()) ads->ShowInterstitialAD();
}

void PauseBackButton::OnClick() {
  Click();
  if (GameView* view = GameView::GetInstance()) view->StageFailed();
}

void PauseBackButton1::OnClick() {
  if (GameEngine* engine = GameEngine::GetInstance()) engine->GameDestroy();
  if (GameView* view = GameView::GetInstance()) view->BackMainMenuEx();
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlayBGM(MusicManager::BGM_CLIP_MAINMENU, 100);
}

void PauseContinueButton::OnClick() { ResumeGameView(); }

void PausePanelClick::OnClick() { ResumeGameView(); }
