/*
 * Plays the click and leaves the whole lose sequence to GameView::StageFailed.
 */
#include "ui/windows/StageFailCloseButton.h"

#include "sound/MusicManager.h"
#include "ui/game/GameView.h"
#include "ui/views/ButtonCalls.h"

using ButtonCalls::Click;

void StageFailCloseButton::OnClick() {
  Click();
  if (GameView* game = GameView::GetInstance()) game->StageFailed();
}
