/*
 * Plays a popup window's entrance and exit. Prepare finds the named parts, records how the delayed
 * items rest and makes everything transparent; the first Update then starts the Entrance
 * coroutine. CloseWindow starts Exit, which destroys the object once the background's fade time
 * has passed. The recorded values sit in parallel lists, where one index means the same item in
 * each, so they must be filled together.
 */
#include "ui/windows/PopupWindowBodyScript.h"

#include <string_view>

#include "platform/motion/Tween.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Widget.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/StagePassPanel.h"

using platform::GameObject;
using platform::Tween;
using platform::Vec3;


// A widget's alpha and its object's alpha are separate values; the widget's is taken when there is
// one, the object's otherwise.
float PopupWindowBodyScript::WidgetAlpha(const GameObject* o) {
  if (auto* w = o->GetComponent<platform::Widget>()) return w->alpha();
  return o->alpha();
}

void PopupWindowBodyScript::SetWidgetAlpha(GameObject* o, float a) {
  if (auto* w = o->GetComponent<platform::Widget>()) {
    w->SetAlpha(a);
  } else {
    o->SetAlpha(a);
  }
}

// Hidden from the moment it exists: the window is made during some other
// behaviour's update and would otherwise be drawn once as its template is,
// whole and over a black cover, before its entrance begins.
void PopupWindowBodyScript::Awake() { Prepare(); }

void PopupWindowBodyScript::Start() { Prepare(); }

void PopupWindowBodyScript::Prepare() {
  // Awake and Start both come here. A second pass would find the items already at alpha 0 and
  // append a second set of recorded values to the lists.
  if (_prepared) return;
  _prepared = true;
  GameObject* root = gameObject();
  auto find = [root](std::string_view name) { return root->FindChild(name); };
  if (GameObject* o = find("windowBg")) windowBgSprite = o->GetComponent<platform::Sprite>();
  if (GameObject* o = find("windowTitleLabel"))
    windowTitleLabel = o->GetComponent<platform::Label>();
  if (GameObject* o = find("windowCloseButton"))
    windowCloseButtonSprite = o->GetComponent<platform::Sprite>();
  if (GameObject* o = find("windowBlackCover"))
    windowBlackCoverSprite = o->GetComponent<platform::Sprite>();

  windowDelayedObjects.clear();
  for (int i = 0; i < root->childCount(); ++i) {
    GameObject* child = root->GetChild(i);
    // Only direct children whose name begins with "Delay" count as items, so renaming or nesting
    // one in the template takes it out of the item animations.
    if (!child->name().starts_with("Delay")) continue;
    windowDelayedObjects.emplace_back(child, child->localPosition());
    _origAlpha.push_back(WidgetAlpha(child));
    _origScale.push_back(child->localScale());
    // The items arrive on the panel, in place and fading in with it: a
    // panel that flies in empty and fills later reads as a stall. Their
    // object's alpha tints the whole item, labels on buttons included.
    _origObjectAlpha.push_back(child->alpha());
    // This must follow the recording above, which would otherwise store 0 as the alpha to fade
    // back to.
    child->SetAlpha(0.0f);
  }

  // Each of these parts is optional: one the template lacks is null here, and the tweens below
  // check for it again.
  for (platform::Widget* w : {static_cast<platform::Widget*>(windowBgSprite.get()),
                              static_cast<platform::Widget*>(windowBlackCoverSprite.get()),
                              static_cast<platform::Widget*>(windowTitleLabel.get()),
                              static_cast<platform::Widget*>(windowCloseButtonSprite.get())}) {
    if (w != nullptr) w->SetAlpha(0.0f);
  }
}

void PopupWindowBodyScript::Update() {
  if (!_initFlag) {
    _initFlag = true;
    StartCoroutine(Entrance());
  }
  ++_frameIndex;
}

platform::Routine PopupWindowBodyScript::Entrance() {
  _tweenInFlag = true;
  if (windowBgSprite)
    Tween::AlphaTo(windowBgSprite->gameObject(), 1.0f, POP_WINDOW_TWEEN_BACKGROUND_ALPHA_IN);
  if (windowBlackCoverSprite)
    Tween::AlphaTo(windowBlackCoverSprite->gameObject(), POP_WINDOW_BLACK_COVER_ALPHA,
                   POP_WINDOW_TWEEN_BACKGROUND_ALPHA_IN);
  if (windowTitleLabel)
    Tween::AlphaTo(windowTitleLabel->gameObject(), 1.0f, POP_WINDOW_TWEEN_BACKGROUND_ALPHA_IN);

  // The items fade with the background, by the same curve.
  for (std::size_t i = 0; i < windowDelayedObjects.size(); ++i) {
    // The target is the recorded alpha, not 1: an item set to 0.5 in the template comes to rest at
    // 0.5.
    if (GameObject* item = windowDelayedObjects[i].TargetObject())
      Tween::TintAlphaTo(item, _origObjectAlpha[i], POP_WINDOW_TWEEN_BACKGROUND_ALPHA_IN);
  }

  GameObject* self = gameObject();
  const Vec3 place = self->localPosition();
  const Vec3 rotation = self->localEulerAngles();
  // The window jumps to its birth offset and is tweened back to the place it was given, so whoever
  // positions it must do so before the first Update.
  self->SetLocalPosition(place + Vec3{POP_WINDOW_BIRTH_POS_X, POP_WINDOW_BIRTH_POS_Y, 0.0f});
  Tween::MoveTo(self, place, POP_WINDOW_TWEEN_BACKGROUND_ALPHA_IN)
      .SetEase(platform::Ease::EaseOutBack);
  Tween::RotateTo(self, rotation, POP_WINDOW_TWEEN_BACKGROUND_ALPHA_IN)
      .From(Vec3{0.0f, 0.0f, -POP_WINDOW_BIRTH_ROTATION})
      .SetEase(platform::Ease::EaseOutBack);

  co_await platform::WaitSeconds{POP_WINDOW_TIME_BEFORE_CLOSE_BUTTON_TWEEN_IN};
  if (windowCloseButtonSprite)
    Tween::AlphaTo(windowCloseButtonSprite->gameObject(), 1.0f,
                   POP_WINDOW_TWEEN_CLOSEBUTTON_ALPHA_IN);

  // The items' turns keep their time, so the entrance ends when it always
  // has; the items themselves are already there.
  for (std::size_t i = 0; i < windowDelayedObjects.size(); ++i)
    co_await platform::WaitSeconds{POP_WINDOW_TIME_BEFORE_DELAYED_OBJECTS_GAP};
  // With three items, the entrance ends after the close button's wait, three gaps and this last
  // wait; with none, the gaps drop out.
  co_await platform::WaitSeconds{POP_WINDOW_TWEEN_DELAY_OBJECTS_IN};
  _tweenInFlag = false;
  ShowWindowComplete();
}

// Returns before the window is gone: the object lives on until Exit has played, so code that
// depends on the real end must not run straight after this call.
void PopupWindowBodyScript::CloseWindow() {
  if (_tweenOutFlag) return;  // one exit is enough; a second would restart the wait
  _closingFlag = true;
  _tweenOutFlag = true;
  StartCoroutine(Exit());
}

platform::Routine PopupWindowBodyScript::Exit() {
  for (std::size_t i = 0; i < windowDelayedObjects.size(); ++i) {
    GameObject* item = windowDelayedObjects[i].TargetObject();
    // Skipping an item that has gone, rather than removing it, keeps index i matched to its
    // recorded scale.
    if (item == nullptr) continue;
    if (popWindowDelayedObjectsScaleInFlag) {
      // Scales from the recorded size, not the current one: an item recorded at 2 ends at twice
      // the end factor.
      Tween::ScaleTo(item, _origScale[i] * POP_WINDOW_DLAY_OBJECTS_END_SCALE,
                     POP_WINDOW_TWEEN_DELAY_OBJECTS_OUT);
    } else {
      Tween::AlphaTo(item, 0.0f, POP_WINDOW_TWEEN_DELAY_OBJECTS_OUT);
    }
  }
  if (windowCloseButtonSprite)
    Tween::AlphaTo(windowCloseButtonSprite->gameObject(), 0.0f,
                   POP_WINDOW_TWEEN_CLOSEBUTTON_ALPHA_OUT);
  for (platform::Widget* w : {static_cast<platform::Widget*>(windowBgSprite.get()),
                              static_cast<platform::Widget*>(windowBlackCoverSprite.get()),
                              static_cast<platform::Widget*>(windowTitleLabel.get())}) {
    if (w != nullptr) Tween::AlphaTo(w->gameObject(), 0.0f, POP_WINDOW_TWEEN_BACKGROUND_ALPHA_OUT);
  }
  GameObject* self = gameObject();
  const Vec3 place = self->localPosition();
  // Leaves by the other side: with its place at (0, 0), a window that came from (X, Y) goes to
  // (-X, Y), and its tilt is likewise the opposite of the one it arrived with.
  Tween::MoveTo(self, place + Vec3{-POP_WINDOW_BIRTH_POS_X, POP_WINDOW_BIRTH_POS_Y, 0.0f},
                POP_WINDOW_TWEEN_BACKGROUND_ALPHA_OUT)
      .SetEase(platform::Ease::EaseInBack);
  Tween::RotateTo(self, Vec3{0.0f, 0.0f, POP_WINDOW_BIRTH_ROTATION},
                  POP_WINDOW_TWEEN_BACKGROUND_ALPHA_OUT)
      .SetEase(platform::Ease::EaseInBack);

  // Only the background's time is waited for, so an item or close button fade made longer than it
  // would be cut off by the destroy.
  co_await platform::WaitSeconds{POP_WINDOW_TWEEN_BACKGROUND_ALPHA_OUT};
  PostNotify();
  platform::Destroy(gameObject());
}

void PopupWindowBodyScript::ShowWindowComplete() {
  // Runs once the entrance is over, so the stage pass panel begins its own work on a window that
  // has had its time to settle.
  if (windowType != POPUP_WINDOW_STAGE_PASS) return;
  if (auto* pass = gameObject()->GetComponentInChildren<StagePassPanel>(true)) pass->PanelLoaded();
}

void PopupWindowBodyScript::PostNotify() {
  // Sent at the end of the exit, not at the click, which is what holds the board until the pause
  // window has left.
  if (windowType != POPUP_WINDOW_PAUSE) return;
  if (MessageWindow* mw = MessageWindow::GetInstance()) mw->NotifyPauseWindowClosed();
}
