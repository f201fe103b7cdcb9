/*
 * Copies the countdown text of ShareManager to a label on each Update and turns a click into a
 * daily share request. Without a started ShareManager the label keeps its text.
 */
#include "services/ShareButtonClickScript.h"

#include "platform/scene/GameObject.h"
#include "services/ShareManager.h"
#include "ui/views/ButtonCalls.h"

void ShareButtonClickScript::OnCloned(const platform::CloneMap& map) {
  shareTimeLabel = map.Remap(shareTimeLabel);
}

void ShareButtonClickScript::Update() {
  ShareManager* share = ShareManager::GetInstance();
  if (shareTimeLabel && share != nullptr) shareTimeLabel->text = share->GetLeftTimeString();
}

void ShareButtonClickScript::OnClick() {
  ButtonCalls::Click();
  if (ShareManager* share = ShareManager::GetInstance()) share->ShareDailyLife();
}
