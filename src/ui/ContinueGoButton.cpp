/*
 * Passes the click to the game view, if one exists.
 */
#include "ui/ContinueGoButton.h"

#include "ui/GameView.h"

void ContinueGoButton::OnClick() {
  if (GameView* game = GameView::GetInstance()) game->NotifyGameClearFinishExt();
}
