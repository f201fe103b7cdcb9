#include "ui/StageFailCloseButton.h"

#include "progress/MusicManager.h"
#include "ui/GameView.h"

namespace {

void Click() {
  if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
}

}  // namespace

void StageFailCloseButton::OnClick() {
  Click();
  if (GameView* game = GameView::GetInstance()) game->StageFailed();
}
