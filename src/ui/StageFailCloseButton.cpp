/*
 * Calls Click, then reports StageFailed to the game view if one exists.
 */
#include "ui/StageFailCloseButton.h"

#include "progress/MusicManager.h"
#include "ui/ButtonCalls.h"
#include "ui/GameView.h"

using ButtonCalls::Click;

void StageFailCloseButton::OnClick() {
  Click();
  if (GameView* game = GameView::GetInstance()) game->StageFailed();
}
