#pragma once

#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

// The stage-pass window: the stage's score, the best score with its
// new-record mark, and up to three stars that fill one after another.
class StagePassPanel : public platform::Behaviour {
 public:
  static StagePassPanel* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }

  void Start() override;
  void OnDestroy() override;

  void PanelPreload();
  void PanelLoaded();
  void StageStarScaleFinish();

  platform::Ref<platform::Sprite> _star1;
  platform::Ref<platform::Sprite> _star2;
  platform::Ref<platform::Sprite> _star3;
  platform::Ref<platform::Label> _stageScoreLabel;
  platform::Ref<platform::Label> _highScoreLabel;
  platform::Ref<platform::Sprite> _newRecordSprite;
  // The star scale-in effect copied for each filled star; onStarEffect
  // hands it the star's scale as its target.
  platform::Ref<platform::GameObject> starScaleInTemplate;
  std::function<void(platform::GameObject*, const platform::Vec3&)> onStarEffect;
  int starIndex = 0;

  void OnCloned(const platform::CloneMap& map) override;

 private:
  platform::Sprite* Star(int k) const;
  void SpawnStarEffect(int k);

  int _stars = 0;
  static StagePassPanel* _instance;
};
