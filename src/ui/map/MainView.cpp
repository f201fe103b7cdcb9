/*
 * Places the top bar from the screen's height, and shows or hides the leaderboard panel together
 * with the stage view flag.
 */
#include "ui/map/MainView.h"

#include "platform/input/Input.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/views/MyUIRoot.h"

MainView* MainView::_instance = nullptr;

void MainView::Start() {
  _instance = this;
  // Saved before ResetPos moves the bar, or the starting position would be lost.
  if (topObjs) origPosTop = topObjs->localPosition();
  ResetPos();
}

void MainView::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void MainView::ResetPos() {
  if (!topObjs) return;
  const float s = MyUIRoot::UICameraSize();
  const float h = static_cast<float>(platform::Input::ScreenHeight());
  const platform::Vec3 p = topObjs->localPosition();
  // Taking off the view's own y cancels its offset: with s * h = 1000 and the view at y 20, the
  // bar gets 500 - 50 - 20 = 430.
  topObjs->SetLocalPosition({p.x, s * h * 0.5f - 50.0f - gameObject()->localPosition().y, p.z});
}

void MainView::ShowStageView() {
  stageViewShow = true;
  if (auto* fb = FacebookLeaderboardPannel::GetInstance()) fb->ShowWindow(false, false, 0);
}

void MainView::HideStageView() {
  stageViewShow = false;
  if (auto* fb = FacebookLeaderboardPannel::GetInstance()) fb->HideWindow();
}

void MainView::HideStageViewIM() { HideStageView(); }
