#include "ui/game/StageTargetBannerClickScript.h"

#include "ui/windows/MessageWindow.h"

void StageTargetBannerClickScript::OnClick() {
  if (MessageWindow* windows = MessageWindow::GetInstance()) windows->CloseStageTargetBanner();
}
