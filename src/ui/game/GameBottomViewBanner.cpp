/*
 * Turns clicks on the props into an armed hammer or bomb, a reshuffle or a flying time bullet, and
 * keeps count of the coins promised to effects still on their way. NotifyPropClicked arms the
 * hammer or bomb, NotifyPropUsed disarms it and holds back its price, and PayProp or CancelProp
 * later ends that hold. The time prop holds its price at launch, while the brush is charged on the
 * spot. The price checks go through AvailableCorns, so coins held for one effect do not count
 * towards the next.
 */
#include "ui/game/GameBottomViewBanner.h"

#include <algorithm>

#include "board/GameEngine.h"
#include "pieces/TimePropBulletScript.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/UserManager.h"
#include "sound/MusicManager.h"
#include "ui/game/PropItemScript.h"
#include "ui/views/MyUIRoot.h"
#include "ui/windows/MessageWindow.h"

using platform::GameObject;

GameBottomViewBanner* GameBottomViewBanner::instance_ = nullptr;

namespace {

void PlaySE(int id) {
  if (MusicManager* music = MusicManager::GetInstance()) music->PlaySE(id, 100, 2);
}

void ClickSound() {
  if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
}

}  // namespace

// Another banner may have registered itself through Start in the meantime; its pointer must
// survive the end of this one.
GameBottomViewBanner::~GameBottomViewBanner() {
  if (instance_ == this) instance_ = nullptr;
}

void GameBottomViewBanner::SetChuiPressed(bool v) {
  _chuiPressed = v;
  // The board's hammer mode follows the hammer button, so empty cells can
  // be struck too.
  if (GameEngine* engine = GameEngine::GetInstance()) {
    if (engine->ChuiMode() != v) engine->SetChuiMode(v);
  }
}

// Prop numbers start at 1, the array at 0. A number outside 1 to 4, an empty ref or an object
// without the script gives null, which Focus takes as nothing to do.
PropItemScript* GameBottomViewBanner::Prop(int index) const {
  const platform::Ref<GameObject>* refs[] = {&prop1Script, &prop2Script, &prop3Script,
                                             &prop4Script};
  if (index < 1 || index > 4) return nullptr;
  GameObject* o = refs[index - 1]->get();
  return o != nullptr ? o->GetComponent<PropItemScript>() : nullptr;
}

void GameBottomViewBanner::Focus(int index, bool on) const {
  if (PropItemScript* p = Prop(index)) on ? p->EnableFocus() : p->DisableFocus();
}

void GameBottomViewBanner::OfferCorns() const {
  if (MessageWindow* window = MessageWindow::GetInstance()) window->PurchaseGoldCorns();
}

int GameBottomViewBanner::AvailableCorns() const {
  UserManager* user = UserManager::GetInstance();
  // Kept from going negative: with 400 coins and 500 held back the answer is 0. A missing user
  // manager counts as no coins.
  return std::max(0, (user != nullptr ? user->Corns() : 0) - _reservedCorns);
}

// Arming holds nothing back; the price is held from this call on. With 600 coins, using the bomb
// holds 500 and leaves 100 available, too few even for the time prop at 120.
int GameBottomViewBanner::NotifyPropUsed(int index) {
  int cost = 0;
  // The armed flag guards the hold: a second call for the same prop finds it cleared and returns
  // 0, so one arming reserves one price.
  if (index == PROP_BOMB && _bombPressed) {
    _bombPressed = false;
    Focus(PROP_BOMB, false);
    cost = PROP_COINS_3;
  } else if (index == PROP_CHUI && _chuiPressed) {
    // The setter also takes the board out of hammer mode, which clearing the flag alone would not
    // do.
    SetChuiPressed(false);
    Focus(PROP_CHUI, false);
    cost = PROP_COINS_1;
  } else {
    return 0;
  }
  _reservedCorns += cost;
  return cost;
}

void GameBottomViewBanner::PayProp(int price) {
  if (price <= 0) return;
  // Ending the hold and spending the coins belong together: 1000 coins with 300 held leave 700
  // available, and so do 700 with nothing held.
  _reservedCorns = std::max(0, _reservedCorns - price);
  PlaySE(MusicManager::SE_CLIP_USE_CORNS);
  UserManager::GetInstance()->UseCorns(price);
}

void GameBottomViewBanner::CancelProp(int price) {
  if (price > 0) _reservedCorns = std::max(0, _reservedCorns - price);
}

void GameBottomViewBanner::NotifyPropClicked(int index) {
  // A prop is the player's own act: the opening board is over.
  if (GameEngine* engine = GameEngine::GetInstance()) engine->EndOpeningSettle();
  switch (index) {
    case PROP_CHUI:
    case PROP_BOMB: {
      // Hammer and bomb exclude each other. The other one is disarmed before the price is looked
      // at, so it goes even when the clicked prop turns out to be too dear.
      const int other = index == PROP_CHUI ? PROP_BOMB : PROP_CHUI;
      const bool otherArmed = other == PROP_CHUI ? _chuiPressed : _bombPressed;
      if (otherArmed) {
        other == PROP_CHUI ? SetChuiPressed(false) : SetBombPressed(false);
        Focus(other, false);
      }
      const bool armed = index == PROP_CHUI ? _chuiPressed : _bombPressed;
      const int price = index == PROP_CHUI ? PROP_COINS_1 : PROP_COINS_3;
      if (armed) {
        // A second click takes the prop back, free.
        index == PROP_CHUI ? SetChuiPressed(false) : SetBombPressed(false);
        Focus(index, false);
      } else if (AvailableCorns() >= price) {
        index == PROP_CHUI ? SetChuiPressed(true) : SetBombPressed(true);
        Focus(index, true);
      } else {
        OfferCorns();
      }
      ClickSound();
      return;
    }
    case PROP_BRUSH: {
      GameEngine* engine = GameEngine::GetInstance();
      // Coins are tested before the engine's state, so a player who is short gets the purchase
      // offer even during a reshuffle.
      if (AvailableCorns() < PROP_COINS_2) {
        OfferCorns();
        ClickSound();
        return;
      }
      // A reshuffle already under way takes no second payment.
      if (engine == nullptr || engine->IsGameReiniting()) return;
      engine->GameReinit();
      PlaySE(MusicManager::SE_CLIP_USE_CORNS);
      // No hold is needed here: the reshuffle has already been started, so the price is spent
      // directly.
      UserManager::GetInstance()->UseCorns(PROP_COINS_2);
      return;
    }
    case PROP_TIME:
      if (AvailableCorns() >= PROP_COINS_4) {
        LaunchTimeBullet();
      } else {
        OfferCorns();
        ClickSound();
      }
      return;
    default:
      return;
  }
}

void GameBottomViewBanner::LaunchTimeBullet() {
  // Held before the paths part, so that the price handed to Land or to the bullet already has its
  // reservation.
  _reservedCorns += PROP_COINS_4;
  GameObject* tmpl = timeBulletTemplate.get();
  GameObject* under = parent.get();
  if (tmpl == nullptr || under == nullptr) {
    // Nothing to fly: the time lands at once.
    TimePropBulletScript::Land(PROP_COINS_4);
    return;
  }
  GameObject* bullet = under->scene().Instantiate(tmpl, under);
  bullet->SetActive(true);
  // The template is a unit square, so this scale is also the picture's size.
  bullet->SetLocalScale({50, 50, 1});
  if (GameObject* button = prop4Script.get()) {
    platform::Vec3 p = button->WorldPosition();
    p.z -= 0.2f;
    bullet->SetWorldPosition(p);
  }
  // The copy carries the amount that was held back, so the effect can settle the same figure.
  if (auto* script = bullet->GetComponent<TimePropBulletScript>()) script->price = PROP_COINS_4;
}

void GameBottomViewBanner::ShowWindow() {
  GameObject* bar = bannerObj.get();
  if (bar == nullptr) return;
  const platform::Vec3 p = bar->localPosition();
  // Only the height changes. A larger magic height puts the shown bar lower: at 100 the target is
  // -980 - 100 = -1080.
  platform::Tween::MoveTo(
      bar, {p.x, static_cast<float>(SHOW_POS_Y - MyUIRoot::GetMagicHeight()), p.z}, tweenTime);
}

void GameBottomViewBanner::HideWindow() {
  GameObject* bar = bannerObj.get();
  if (bar == nullptr) return;
  const platform::Vec3 p = bar->localPosition();
  platform::Tween::MoveTo(bar, {p.x, static_cast<float>(HIDE_POS_Y), p.z}, tweenTime);
}

void GameBottomViewBanner::HideWindowIM() {
  // The board goes with the bar: an armed prop has nothing left to hit.
  if (_chuiPressed) SetChuiPressed(false), Focus(PROP_CHUI, false);
  if (_bombPressed) SetBombPressed(false), Focus(PROP_BOMB, false);
  GameObject* bar = bannerObj.get();
  if (bar == nullptr) return;
  // A slide still under way would go on writing the position and draw the bar off its hidden
  // place, so it is stopped before the jump.
  platform::Tween::Stop(bar, platform::TweenProperty::Position);
  const platform::Vec3 p = bar->localPosition();
  bar->SetLocalPosition({p.x, static_cast<float>(HIDE_POS_Y), p.z});
}

void GameBottomViewBanner::AjustCoordinates() {
  HIDE_POS_Y = -1250;
  SHOW_POS_Y = -980;
}
