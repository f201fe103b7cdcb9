/*
 * Keeps the state of one popup's entrance and exit together with the timing, fade and start-pose
 * constants that shape them. The widget references are public and can be set from outside, while
 * the content items, their remembered look and the progress flags are private and open to reading
 * only. Update stays due until _initFlag is set; from then on NextUpdateIn reports the window at
 * rest. Since closing ends in the window's destruction, a caller must not hold on to a plain
 * pointer to it after CloseWindow.
 */
#pragma once

#include <vector>

#include "platform/motion/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

// One content item of a popup window: shown one after another on entrance.
class DelayedObject {
 public:
  // The position is taken as passed and is not read from the target, so the caller has to capture
  // it before moving the item.
  DelayedObject(platform::GameObject* target, const platform::Vec3& origPosition)
      : _targetObject(target), _origPosition(origPosition) {}
  platform::GameObject* TargetObject() const { return _targetObject.get(); }
  const platform::Vec3& OrigPosition() const { return _origPosition; }

 private:
  platform::Ref<platform::GameObject> _targetObject;
  platform::Vec3 _origPosition;
};

// The entrance and exit every popup window plays by itself: cover,
// background and the "Delay" content items fade in together while the
// window swings in from the lower left, then the close button; the items'
// turns keep the entrance's length. CloseWindow plays the mirror and
// destroys the window.
class PopupWindowBodyScript : public platform::Behaviour {
 public:
  // The values are written out and run from 0 to 31 without gaps. A new kind given the next free
  // number leaves the existing ones unchanged.
  enum WindowType {
    POPUP_WINDOW_PURCHASE_COINS = 0,
    POPUP_WINDOW_THEME = 1,
    POPUP_WINDOW_WARNING = 2,
    POPUP_WINDOW_MESSAGE = 3,
    POPUP_WINDOW_DAILY_SPIN = 4,
    POPUP_WINDOW_FACEBOOK = 5,
    POPUP_WINDOW_EMAIL = 6,
    POPUP_WINDOW_NEWS = 7,
    POPUP_WINDOW_REVIEW = 8,
    POPUP_WINDOW_SETTING = 9,
    POPUP_WINDOW_LIMIT_OFFER = 10,
    POPUP_WINDOW_EXP = 11,
    POPUP_WINDOW_STATISTIC = 12,
    POPUP_WINDOW_PAUSE = 13,
    POPUP_WINDOW_STAGE_FAIL = 14,
    POPUP_WINDOW_STAGE_TARGET = 15,
    POPUP_WINDOW_TRAINING = 16,
    POPUP_WINDOW_STAGE_PASS = 17,
    POPUP_WINDOW_BOOST_PURCHASE = 18,
    POPUP_WINDOW_BLOCK_PUZZLE_FAILED = 19,
    POPUP_WINDOW_BONUS_FLASH = 20,
    POPUP_WINDOW_DAILY_BONUS = 21,
    POPUP_WINDOW_CHRISTMAS_PURCHASE = 22,
    POPUP_WINDOW_FIRST_PURCHASE = 23,
    POPUP_WINDOW_LIMIT_TIME_OFFER = 24,
    POPUP_WINDOW_STAGE_DESC = 25,
    POPUP_WINDOW_OUT_MOVE = 26,
    POPUP_WINDOW_PURCHASE_LIFE = 27,
    POPUP_WINDOW_TRAINING_WINDOW_IMAGE = 28,
    POPUP_WINDOW_TRAINING_WINDOW = 29,
    POPUP_WINDOW_TRAINING_WINDOW_ex = 30,
    POPUP_WINDOW_HOUSE_AD = 31,
  };

  static constexpr float POP_WINDOW_TWEEN_BACKGROUND_ALPHA_IN = 0.4f;
  static constexpr float POP_WINDOW_TWEEN_BACKGROUND_ALPHA_OUT = 0.4f;
  static constexpr float POP_WINDOW_TIME_BEFORE_CLOSE_BUTTON_TWEEN_IN = 0.3f;
  static constexpr float POP_WINDOW_TWEEN_CLOSEBUTTON_ALPHA_IN = 0.3f;
  static constexpr float POP_WINDOW_TWEEN_CLOSEBUTTON_ALPHA_OUT = 0.3f;
  static constexpr float POP_WINDOW_TIME_BEFORE_DELAYED_OBJECTS_GAP = 0.1f;
  static constexpr float POP_WINDOW_TWEEN_DELAY_OBJECTS_IN = 0.3f;
  static constexpr float POP_WINDOW_TWEEN_DELAY_OBJECTS_OUT = 0.3f;
  static constexpr float POP_WINDOW_DLAY_OBJECTS_START_SCALE = 0.0f;
  static constexpr float POP_WINDOW_DLAY_OBJECTS_END_SCALE = 0.0f;
  static constexpr float POP_WINDOW_BLACK_COVER_ALPHA = 0.6f;
  // Equal negative x and y offsets are what put the start at the lower left; changing the sign of
  // one moves the start to another corner.
  static constexpr float POP_WINDOW_BIRTH_POS_X = -120.0f;
  static constexpr float POP_WINDOW_BIRTH_POS_Y = -120.0f;
  static constexpr float POP_WINDOW_BIRTH_ROTATION = 15.0f;

  // A window whose kind is not set counts as a plain message.
  WindowType windowType = POPUP_WINDOW_MESSAGE;
  bool popWindowDelayedObjectsScaleInFlag = true;

  void Awake() override;
  void Start() override;
  void Update() override;
  // After the entrance starts, its frame count is all it keeps, and nothing
  // shown reads it.
  double NextUpdateIn() const override { return _initFlag ? kAtRest : 0.0; }

  void CloseWindow();
  bool ClosingFlag() const { return _closingFlag; }
  bool TweenInFlag() const { return _tweenInFlag; }
  bool TweenOutFlag() const { return _tweenOutFlag; }
  int FrameIndex() const { return _frameIndex; }
  void SetTitle() {}
  void ShowWindowComplete();
  void PostNotify();

  // This is a reference to the live vector and not a copy, so it must not outlive the window.
  const std::vector<DelayedObject>& DelayedObjects() const { return windowDelayedObjects; }

  platform::Ref<platform::Sprite> windowBgSprite;
  platform::Ref<platform::Label> windowTitleLabel;
  platform::Ref<platform::Sprite> windowCloseButtonSprite;
  platform::Ref<platform::Sprite> windowBlackCoverSprite;

 private:
  platform::Routine Entrance();
  platform::Routine Exit();
  void Prepare();
  // Both alpha helpers are static and remember nothing: a value read with WidgetAlpha has to be
  // kept by the caller if SetWidgetAlpha is to restore it later.
  static void SetWidgetAlpha(platform::GameObject* o, float a);
  static float WidgetAlpha(const platform::GameObject* o);

  std::vector<DelayedObject> windowDelayedObjects;
  // DelayedObject holds a position but no scale or alpha. Nothing in the types ties the lengths of
  // these vectors to the item list, so code that indexes them together must keep them in step.
  std::vector<float> _origAlpha;
  std::vector<platform::Vec3> _origScale;
  std::vector<float> _origObjectAlpha;
  // False before the entrance has begun as well, so a false TweenInFlag() alone does not prove
  // that the entrance is over.
  bool _tweenInFlag = false;
  bool _tweenOutFlag = false;
  bool _closingFlag = false;
  // While false, NextUpdateIn answers 0.0 and asks for an update at once; when true it answers
  // kAtRest.
  bool _initFlag = false;
  bool _prepared = false;
  int _frameIndex = 0;
};
