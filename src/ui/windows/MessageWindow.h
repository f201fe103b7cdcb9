#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

struct TrainingStep;

// Opens and closes every dialog, popup window and sliding banner. Each window
// is a copy of one of the templates below, made a child of this manager's
// object; a kind is never open twice.
class MessageWindow : public platform::Behaviour {
 public:
  static constexpr int MESSAGE_WINDOW_NEW_GAME_CONFIRM = 1;
  static constexpr int MESSAGE_WINDOW_BUY_CORNS_CONFIRM = 2;
  static constexpr int MESSAGE_WINDOW_WARNING = 3;
  static constexpr int MESSAGE_WINDOW_PRUCHASE_CORNS = 4;
  static constexpr int MESSAGE_WINDOW_PURCHASE_IN_GAME = 5;
  static constexpr int MESSAGE_WINDOW_CUSTOMER_REVIEW = 6;
  static constexpr int MESSAGE_WINDOW_EXIT_GAME_CONFIRM = 7;
  static constexpr int MESSAGE_WINDOW_QUIT_GAME = 8;
  static constexpr int MESSAGE_WINDOW_NEW_GAME_WARNING_1 = 9;
  static constexpr int MESSAGE_WINDOW_NEW_GAME_WARNING_2 = 10;
  static constexpr int MESSAGE_WINDOW_FACEBOOK_LOGIN = 11;
  // The code of a Facebook device login; its cancel ends the login.
  static constexpr int MESSAGE_WINDOW_FACEBOOK_DEVICE_LOGIN = 12;

  static constexpr int FRIEND_APP_REQUEST_TYPE_NONE = 0;
  static constexpr int FRIEND_APP_REQUEST_TYPE_LIFE = 1;
  static constexpr int FRIEND_APP_REQUEST_TYPE_LIFE_CONFIRM = 2;

  static constexpr const char* MESSAGE_NEW_GAME_1 = "This will lost your record, go on?";
  static constexpr const char* MESSAGE_NEW_GAME_2 = "You will start from level 1, are your sure?";
  static constexpr const char* MESSAGE_QUIT_GAME = "Are you sure to quit game?";

  static constexpr int BANNER_FRAME_MAX = 75;
  static constexpr int SPLASH_TIME_BANNER_FRAME_MAX = 37;
  static constexpr float SLIDE_START_Y = 1136.0f;
  static constexpr float SLIDE_OUT_Y = 1400.0f;

  static MessageWindow* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }

  void Start() override;
  void Update() override;
  // Frames while a banner counts its frames.
  double NextUpdateIn() const override { return _showBanner || _splashTimeBanner ? 0.0 : kAtRest; }
  void OnDestroy() override;

  // --- message and warning dialogs ---
  void ShowMessage(const std::string& title, const std::string& message, int type);
  void ShowWarning(const std::string& message);
  void Hide();
  void CloseDialog();
  bool IsMessageWindowOn() const { return static_cast<bool>(_window); }
  bool DialogOn() const { return static_cast<bool>(_dialog); }
  int Type() const { return _type; }
  // What the OK button of the message dialog does, by the last type.
  void OnMessageOK();
  // What the cancel button does: closes the dialog, and ends what it asked.
  void OnMessageNO();

  // --- windows ---
  void PurchaseGoldCorns();
  void PurchaseClose();
  void PurchaseLife();
  void PurchaseLifeClose();
  void StageFailed();
  void StageFailedClose();
  void ShowSettingWindow();
  void CloseSettingWindow();
  void ShowHouseAdWindow();
  void CloseHouseAdWindow();
  void ShowStageDescWindow();
  void CloseStageDescWindow();
  void ShowReviewWindow();
  void CloseReviewWindow();
  void ShowPauseWindow();
  void ClosePauseWindow();
  bool IsPauseWindowShow() const { return static_cast<bool>(_pauseWindow); }
  // A play-on reward acts only while this is open.
  bool IsStageFailedOpen() const { return static_cast<bool>(_stageFailedWindow); }
  void NotifyPauseWindowClosed();
  void ShowFreeCoinsWindow();
  void CloseFreeCoinsWindow();
  void ShowDailyShareWindow();
  void CloseDailyShareWindow();
  void ShowCrossPromotionWindow(int cIndex);
  void CloseCrossPromotionWindow();
  int CrossPromotionIndex() const { return _crossPromotionIndex; }
  void ShowFriendAppRequest(const std::string& fid, const std::string* friendName,
                            const std::string* message, int requestType);
  void CloseFriendAppRequest();
  void ShowSplashTimeBanner();

  // The back key on the topmost open window (the message dialog aside): it
  // does what the window's own close or resume button does; on the stage
  // fail window it does nothing. False when no window is open.
  bool BackKeyOnTopWindow();

  // --- tutorial and stage-target banner ---
  // Drops the banner in with `text` to rest at height targetP; a timed one
  // leaves by itself.
  void ShowTrainingBanner(const std::string& text, bool timed, int targetP);
  void ShowStageTargetBanner();
  void CloseStageTargetBanner();
  void CloseTrainingBanner();
  void CloseTrainingBannerIM();
  bool IsTrainingWindowOn() const { return _trainingBannerShow; }
  void CheckNextTrainingStep();
  void CheckNextTrainingStepForStage3() {}
  void CheckNextTrainingStepForStage4() {}

  // Kept for callers; they do nothing.
  void ShowStagePlayDialog() {}
  void ShowGamePassDialog() {}
  void AddBonus() {}
  void ShowStagePass(int) {}
  void ShowPauseDialog() {}
  void ShowStepUp() {}
  void ShowTimeUp() {}
  void ConfirmFriendAppRequest() {}

  // Templates, one per kind, set by the scene.
  platform::Ref<platform::GameObject> messageWindowTemplate;
  platform::Ref<platform::GameObject> warningWindowTemplate;
  platform::Ref<platform::GameObject> coinsPurchaseWindowTemplate;
  platform::Ref<platform::GameObject> lifePurchaseWindowTemplate;
  platform::Ref<platform::GameObject> stageFailedWindowTemplate;
  platform::Ref<platform::GameObject> friendAppRequestWindowTemplate;
  platform::Ref<platform::GameObject> settingWindowTemplate;
  platform::Ref<platform::GameObject> houseAdWindowTemplate;
  platform::Ref<platform::GameObject> stageDescWindowTemplate;
  platform::Ref<platform::GameObject> crossPromotionWindowTemplate;
  platform::Ref<platform::GameObject> stageTargetBannerTemplate;
  platform::Ref<platform::GameObject> splashTimeBannerTemplate;
  platform::Ref<platform::GameObject> pauseWindowTemplate;
  platform::Ref<platform::GameObject> reviewWindowTemplate;
  platform::Ref<platform::GameObject> freeCoinsWindowTemplate;
  platform::Ref<platform::GameObject> dailyShareWindowTemplate;

  // Open windows; a set slot means its kind is open.
  platform::Ref<platform::GameObject> _window;
  platform::Ref<platform::GameObject> _dialog;
  platform::Ref<platform::GameObject> _coinsPurchaseWindow;
  platform::Ref<platform::GameObject> _lifePurchaseWindow;
  platform::Ref<platform::GameObject> _stageFailedWindow;
  platform::Ref<platform::GameObject> _friendAppRequestWindow;
  platform::Ref<platform::GameObject> _settingWindow;
  platform::Ref<platform::GameObject> _houseAdWindow;
  platform::Ref<platform::GameObject> _stageDescWindow;
  platform::Ref<platform::GameObject> _crossPromotionWindow;
  platform::Ref<platform::GameObject> _stageTargetBanner;
  platform::Ref<platform::GameObject> _splashTimeBannerObject;
  platform::Ref<platform::GameObject> _pauseWindow;
  platform::Ref<platform::GameObject> _reviewWindow;
  platform::Ref<platform::GameObject> _freeCoinsWindow;
  platform::Ref<platform::GameObject> _dailyShareWindow;

  float tweenTime = 0.2f;
  float boundValue = 40.0f;
  int _type = 0;

  bool _showBanner = false;
  int _bannerIndex = 0;
  bool _splashTimeBanner = false;
  int _splashTimeTannerIndex = 0;

  int trainingTargetPos = 0;
  int magicStepIndex = 0;
  bool _timedFlag = false;
  bool _trainingBannerShow = false;

  int _crossPromotionIndex = 0;
  int friendAppRequestType = FRIEND_APP_REQUEST_TYPE_NONE;
  std::string friendId;
  std::string appRequestMessage;

  // The game's own page in the store, opened by the OK of a review question
  // and by the review window.
  static constexpr const char* GAME_PACKAGE_ID = "com.brimvale.match3";
  std::string reviewPageUrl = std::string("market://details?id=") + GAME_PACKAGE_ID;
  // Set by the program: quits the application. An address goes to
  // onOpenUrl when set, else to the platform's opener.
  std::function<void()> onQuitApplication;
  std::function<void(const std::string&)> onOpenUrl;
  void OpenUrl(const std::string& url);

 private:
  // Creates a copy of the template under this object; nullptr without one.
  platform::GameObject* Open(const platform::Ref<platform::GameObject>& tmpl,
                             const platform::Vec3& position);
  // Closes through the window's popup body (or destroys one without).
  static void PopupClose(platform::Ref<platform::GameObject>& slot);
  static void DestroyNow(platform::Ref<platform::GameObject>& slot);
  void SlideIn(platform::GameObject* window, float z);
  void CloseSplashTimeBanner();
  // Opens a guarded kind under the manager; false when it is open already.
  bool OpenGuarded(platform::Ref<platform::GameObject>& slot,
                   const platform::Ref<platform::GameObject>& tmpl, float z);
  void PauseBoard();
  void ResumeBoard();
  void StartSplashTime();
  void ShowTrainingStep(const TrainingStep& step);
  // Slides the banner through `dip` up out of the screen, then destroys it
  // and runs `then`.
  void SlideBannerOut(float dip, std::function<void()> then);

  int _openCount = 0;
  // Windows in the order they were opened; the last live one in a slot is
  // the topmost.
  std::vector<platform::Ref<platform::GameObject>> _openOrder;
  static MessageWindow* _instance;
};
