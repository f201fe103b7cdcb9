/*
 * Publishes the started panel through a static pointer and hands out its star sprites.
 */
#include "ui/StagePassPanel.h"

StagePassPanel* StagePassPanel::_instance = nullptr;

void StagePassPanel::Start() { _instance = this; }

void StagePassPanel::OnDestroy() {
  // If another panel has started since, the pointer is that panel's and stays.
  if (_instance == this) _instance = nullptr;
}

void StagePassPanel::OnCloned(const platform::CloneMap& map) {
  // Points the clone's references at its own children through the map.
  _star1 = map.Remap(_star1);
  _star2 = map.Remap(_star2);
  _star3 = map.Remap(_star3);
  _stageScoreLabel = map.Remap(_stageScoreLabel);
  _highScoreLabel = map.Remap(_highScoreLabel);
  _newRecordSprite = map.Remap(_newRecordSprite);
}

platform::Sprite* StagePassPanel::Star(int k) const {
  // Values other than 1 and 2 give the third star.
  return k == 1 ? _star1.get() : k == 2 ? _star2.get() : _star3.get();
}

void StagePassPanel::PanelPreload() {}
void StagePassPanel::PanelLoaded() {}
void StagePassPanel::StageStarScaleFinish() {}
void StagePassPanel::SpawnStarEffect(int) {}
