#pragma once

#include "platform/scene/Object.h"

namespace platform {
class GameObject;
}

// The in-game bottom banner with the four props (hammer, brush, bomb, time).
// The board reads which prop is armed and reports a prop used on a piece.
class GameBottomViewBanner {
 public:
  static constexpr int PROP_CHUI = 1;
  static constexpr int PROP_BRUSH = 2;
  static constexpr int PROP_BOMB = 3;
  static constexpr int PROP_TIME = 4;
  static constexpr int BOMB_COST_CORNS = 500;
  static constexpr int CHUI_COST_CORNS = 300;

  virtual ~GameBottomViewBanner();

  static GameBottomViewBanner* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  void Start() { instance_ = this; }

  bool ChuiPressed() const { return _chuiPressed; }
  bool BombPressed() const { return _bombPressed; }
  void SetChuiPressed(bool v) { _chuiPressed = v; }
  void SetBombPressed(bool v) { _bombPressed = v; }

  // A prop used on a piece: an armed hammer or bomb is disarmed and paid for.
  virtual void NotifyPropUsed(int index);
  virtual void NotifyPropClicked(int /*index*/) {}

  // Scene objects the board copies or aims at.
  platform::Ref<platform::GameObject> timeBulletTemplate;
  platform::Ref<platform::GameObject> chuiBulletTemplate;
  platform::Ref<platform::GameObject> bombBulletTemplate;
  platform::Ref<platform::GameObject> prop1Script;
  platform::Ref<platform::GameObject> prop2Script;
  platform::Ref<platform::GameObject> prop3Script;
  platform::Ref<platform::GameObject> prop4Script;
  platform::Ref<platform::GameObject> parent;

 private:
  static GameBottomViewBanner* instance_;
  bool _chuiPressed = false;
  bool _bombPressed = false;
};
