#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Label;
class Sprite;
}  // namespace platform

// The boost choice view: four switches (double score, ten more seconds, the
// brush and the bomb), each on at first, and the total price of the ones on.
class BoostPanel : public platform::Behaviour {
 public:
  static BoostPanel* GetInstance() { return _instnace; }
  static void ClearInstance();

  void Start() override;
  void OnDestroy() override;

  void NotifySwitchClick(int index);
  void UpdateSwitchStatus();
  int TotalPrice() const;
  bool ScoreFactorSelected() const { return _scoreFactorSelected; }
  bool MoreSecondsSelected() const { return _10SecondsSelected; }
  bool BrushSelected() const { return _brushSelected; }
  bool BombSelected() const { return _bombSelected; }

  // The view the boost view was opened from; its back button and the back
  // key return there (the map when none was noted).
  static void NoteBackView(int view) { backView_ = view; }
  static int BackView() { return backView_; }
  static void GoBack();

  platform::Ref<platform::Sprite> switch1;
  platform::Ref<platform::Sprite> switch2;
  platform::Ref<platform::Sprite> switch3;
  platform::Ref<platform::Sprite> switch4;
  platform::Ref<platform::Label> totalPriceLabel;
  bool _scoreFactorSelected = true;
  bool _10SecondsSelected = true;
  bool _brushSelected = true;
  bool _bombSelected = true;
  int price1 = 200;
  int price2 = 200;
  int price3 = 150;
  int price4 = 150;

 private:
  static BoostPanel* _instnace;
  static int backView_;
};

// One boost switch: tells the panel which one was clicked.
class SwitchClick : public platform::Behaviour {
 public:
  void OnClick() override;
  int index = 0;
};

// The boost view's own way back.
class BoostBackButton : public platform::Behaviour {
 public:
  void OnClick() override;
};
