/*
 * Closes the stage target banner on a click, if the message window exists.
 */
#include "ui/StageTargetBannerClickScript.h"

#include "ui/MessageWindow.h"

void StageTargetBannerClickScript::OnClick() {
  if (MessageWindow* windows = MessageWindow::GetInstance()) windows->CloseStageTargetBanner();
}
