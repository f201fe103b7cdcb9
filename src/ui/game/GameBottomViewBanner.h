#pragma once

#include "platform/scene/Object.h"

namespace platform {
class GameObject;
}

class PropItemScript;

// The in-game bottom banner with the four props (hammer, brush, bomb, time).
// The board reads which prop is armed and reports a prop used on a piece.
// A prop is paid for when its effect lands: until then its price is held
// back from the coins the other props may spend, and a prop whose effect
// never lands costs nothing.
class GameBottomViewBanner {
 public:
  static constexpr int PROP_CHUI = 1;
  static constexpr int PROP_BRUSH = 2;
  static constexpr int PROP_BOMB = 3;
  static constexpr int PROP_TIME = 4;
  static constexpr int PROP_COINS_1 = 300;
  static constexpr int PROP_COINS_2 = 300;
  static constexpr int PROP_COINS_3 = 500;
  static constexpr int PROP_COINS_4 = 120;
  static constexpr int BOMB_COST_CORNS = PROP_COINS_3;
  static constexpr int CHUI_COST_CORNS = PROP_COINS_1;

  virtual ~GameBottomViewBanner();

  static GameBottomViewBanner* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  void Start() { instance_ = this; }

  bool ChuiPressed() const { return _chuiPressed; }
  bool BombPressed() const { return _bombPressed; }
  void SetChuiPressed(bool v);
  void SetBombPressed(bool v) { _bombPressed = v; }

  // A prop launched at a piece: an armed hammer or bomb is disarmed and its
  // price held back. Returns that price (0 when the prop was not armed);
  // the launched effect pays it with PayProp or lets it go with CancelProp.
  virtual int NotifyPropUsed(int index);
  // A click on a prop's button.
  virtual void NotifyPropClicked(int index);
  // The effect of a prop landed: its held-back price is paid.
  void PayProp(int price);
  // The effect of a prop never landed: nothing is paid.
  void CancelProp(int price);
  // Coins not held back for props on their way.
  int AvailableCorns() const;
  int ReservedCorns() const { return _reservedCorns; }

  // Sliding in and out with the top banner.
  void ShowWindow();
  void HideWindow();
  void HideWindowIM();
  void AjustCoordinates();
  int HIDE_POS_Y = -1250;
  int SHOW_POS_Y = -980;
  float tweenTime = 1.0f;

  // Scene objects the board copies or aims at.
  platform::Ref<platform::GameObject> timeBulletTemplate;
  platform::Ref<platform::GameObject> chuiBulletTemplate;
  platform::Ref<platform::GameObject> bombBulletTemplate;
  platform::Ref<platform::GameObject> prop1Script;
  platform::Ref<platform::GameObject> prop2Script;
  platform::Ref<platform::GameObject> prop3Script;
  platform::Ref<platform::GameObject> prop4Script;
  platform::Ref<platform::GameObject> parent;
  // The bar itself (moved by ShowWindow and HideWindow).
  platform::Ref<platform::GameObject> bannerObj;

 private:
  static GameBottomViewBanner* instance_;
  PropItemScript* Prop(int index) const;
  void Focus(int index, bool on) const;
  void OfferCorns() const;
  void LaunchTimeBullet();
  bool _chuiPressed = false;
  bool _bombPressed = false;
  int _reservedCorns = 0;
};
