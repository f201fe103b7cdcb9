/*
 * Passes a click on to the game view, if there is one.
 */
#include "ui/windows/ContinueGoButton.h"

#include "ui/game/GameView.h"

void ContinueGoButton::OnClick() {
  if (GameView* game = GameView::GetInstance()) game->NotifyGameClearFinishExt();
}
