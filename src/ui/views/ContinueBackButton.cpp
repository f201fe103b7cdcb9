/*
 * Shows the main view on a click, and does nothing without a UIManager.
 */
#include "ui/views/ContinueBackButton.h"

#include "ui/views/UIManager.h"

namespace {

void Show(int view) {
  if (UIManager* ui = UIManager::GetInstance()) ui->ShowView(view);
}

}  // namespace

void ContinueBackButton::OnClick() { Show(UIManager::VIEW_MAIN); }
