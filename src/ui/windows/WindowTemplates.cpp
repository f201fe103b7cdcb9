#include "ui/windows/WindowTemplates.h"

#include <functional>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "sound/MusicManager.h"
#include "texts/LangManager.h"
#include "ui/map/CornsLabel.h"
#include "ui/views/ScreenBuilder.h"
#include "ui/windows/MessageNOButton.h"
#include "ui/windows/MessageOKButton.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/MessageWindowBlankClick.h"
#include "ui/windows/PauseButtons.h"
#include "ui/windows/PlayGameButton.h"
#include "ui/windows/PopWindowMaskSprite.h"
#include "ui/windows/PopupWindowBodyScript.h"
#include "ui/windows/StageDescPanel.h"
#include "ui/windows/StageDescribeCloseButton.h"
#include "ui/windows/StageFailCloseButton.h"
#include "ui/windows/StageFailHomeButton.h"
#include "ui/windows/StageFailPlayOnButton.h"
#include "ui/windows/StageFailReplayButton.h"

using platform::GameObject;
using platform::Vec3;
using Type = PopupWindowBodyScript::WindowType;

namespace {

const platform::Color kInk{0.42f, 0.22f, 0.1f, 1};

std::string Text(int id) { return ScreenBuilder::Text(id); }

void OnClick(GameObject* o, std::function<void()> action) {
  auto* b = o->GetComponent<platform::Button>();
  if (b == nullptr) b = o->AddComponent<platform::Button>();
  b->onClick.push_back(std::move(action));
}

void ClickSound() {
  if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
}

// Cover, panel, ribbon title and close button. Depths are local to the
// window; the manager lifts each window above the ones below it.
GameObject* Popup(GameObject* holder, const std::string& name, Type type, float w, float h,
                  const std::string& title, std::function<void()> close) {
  GameObject* t = holder->scene().CreateObject(name, holder);
  auto* body = t->AddComponent<PopupWindowBodyScript>();
  body->windowType = type;
  GameObject* cover =
      ScreenBuilder::AddSprite(t, "windowBlackCover", "ui_black", 4000, 4000, {0, 0, 0}, 0);
  cover->GetComponent<platform::Sprite>()->color = {0, 0, 0, 1};
  cover->AddComponent<platform::BoxCollider>();
  cover->AddComponent<MessageWindowBlankClick>();
  GameObject* mask =
      ScreenBuilder::AddSprite(t, "windowMask", "PopWindowMask1", 4000, 4000, {0, 0, 0}, 1);
  mask->AddComponent<PopWindowMaskSprite>();
  ScreenBuilder::AddSprite(t, "windowBg", "window_panel", w, h, {0, 0, 0}, 2);
  if (!title.empty()) {
    GameObject* ribbon = ScreenBuilder::AddSprite(t, "Delay-Title", "window_ribbon", w * 0.86f, 104,
                                                  {0, h / 2 - 16, 0}, 3);
    GameObject* label =
        ScreenBuilder::AddLabel(ribbon, "windowTitleLabel", title, 40, {0, 12, 0}, 4);
    auto* l = label->GetComponent<platform::Label>();
    l->effect = platform::Label::Effect::Shadow;
    l->effectColor = {0.45f, 0.05f, 0.2f, 1};
    l->effectDistance = {0.0f, 3.0f};
  }
  if (close) {
    GameObject* x = ScreenBuilder::AddSprite(t, "windowCloseButton", "btn_close", 74, 74,
                                             {w / 2 - 28, h / 2 - 26, 0}, 6);
    x->AddComponent<platform::Button>()->useTint = true;
    OnClick(x, std::move(close));
  }
  return t;
}

GameObject* Body(GameObject* window, const std::string& name, const std::string& text, float size,
                 Vec3 at, float wrap) {
  GameObject* o = ScreenBuilder::AddLabel(window, name, text, size, at, 5, false);
  auto* l = o->GetComponent<platform::Label>();
  l->color = kInk;
  l->width = wrap;
  return o;
}

GameObject* MessageDialog(GameObject* holder, const std::string& name, bool withCancel) {
  GameObject* t =
      Popup(holder, name, withCancel ? Type::POPUP_WINDOW_MESSAGE : Type::POPUP_WINDOW_WARNING, 520,
            400, "", {});
  Body(t, "Delay-Message-Label", "", 32, {0, 50, 0}, 440);
  if (withCancel) {
    ScreenBuilder::AddButton(t, "Delay-OK", "btn_green", Text(LangManager::STR_ID_OK), 190, 84,
                             {-110, -110, 0}, 5)
        ->AddComponent<MessageOKButton>();
    ScreenBuilder::AddButton(t, "Delay-NO", "btn_red", Text(LangManager::STR_ID_CANCEL), 190, 84,
                             {110, -110, 0}, 5)
        ->AddComponent<MessageNOButton>();
  } else {
    ScreenBuilder::AddButton(t, "Delay-OK", "btn_green", Text(LangManager::STR_ID_OK), 220, 88,
                             {0, -110, 0}, 5)
        ->AddComponent<MessageOKButton>();
  }
  return t;
}

GameObject* StageDesc(GameObject* holder) {
  GameObject* t = Popup(holder, "StageDescWindow", Type::POPUP_WINDOW_STAGE_DESC, 540, 620,
                        Text(LangManager::STR_ID_LEVEL), [] {});
  t->FindChild("windowCloseButton")->GetComponent<platform::Button>()->onClick.clear();
  t->FindChild("windowCloseButton")->AddComponent<StageDescribeCloseButton>();
  ScreenBuilder::AddSprite(t, "Delay-Stars", "map_stars_0", 330, 120, {0, 140, 0}, 5);
  GameObject* gems = t->scene().CreateObject("Delay-Gems", t);
  gems->SetLocalPosition({0, 10, 0});
  for (int i = 0; i < 5; ++i) {
    ScreenBuilder::AddSprite(gems, "gem" + std::to_string(i), "start_gem_" + std::to_string(i), 70,
                             70, {-160.0f + 80.0f * i, 0, 0}, 5);
  }
  GameObject* lives = t->scene().CreateObject("Delay-Life", t);
  lives->SetLocalPosition({0, -85, 0});
  ScreenBuilder::AddSprite(lives, "heart", "icon_heart", 46, 44, {-60, 0, 0}, 5);
  Body(lives, "text", "-1 " + Text(LangManager::STR_ID_LIFE), 28, {20, 0, 0}, 0);
  ScreenBuilder::AddButton(t, "Delay-Play", "btn_green", Text(LangManager::STR_ID_PLAY), 300, 104,
                           {0, -200, 0}, 5)
      ->AddComponent<PlayGameButton>();
  t->AddComponent<StageDescPanel>();
  return t;
}

GameObject* StageFail(GameObject* holder) {
  GameObject* t = Popup(holder, "StageFailWindow", Type::POPUP_WINDOW_STAGE_FAIL, 540, 660,
                        Text(LangManager::STR_ID_LOSE), [] {});
  t->FindChild("windowCloseButton")->GetComponent<platform::Button>()->onClick.clear();
  t->FindChild("windowCloseButton")->AddComponent<StageFailCloseButton>();
  GameObject* on =
      ScreenBuilder::AddButton(t, "Delay-PlayOn", "btn_orange", "", 380, 112, {0, 140, 0}, 5);
  on->AddComponent<StageFailPlayOnButton>();
  ScreenBuilder::AddLabel(on, "text", Text(LangManager::STR_ID_CONTINUE_GAME), 36, {-45, 6, 0}, 6);
  ScreenBuilder::AddSprite(on, "coin", "icon_coin", 44, 44, {90, 6, 0}, 6);
  ScreenBuilder::AddLabel(on, "price", std::to_string(StageFailPlayOnButton::PLAY_ON_PRICE), 30,
                          {140, 6, 0}, 6);
  GameObject* replay =
      ScreenBuilder::AddButton(t, "Delay-Replay", "btn_green", Text(LangManager::STR_ID_PLAY_AGAIN),
                               380, 100, {0, 10, 0}, 5);
  replay->AddComponent<StageFailReplayButton>();
  ScreenBuilder::AddSprite(replay, "heart", "icon_heart", 40, 38, {160, 4, 0}, 6);
  GameObject* home =
      ScreenBuilder::AddButton(t, "Delay-Home", "btn_blue",
                               Text(LangManager::STR_ID_BACK_MAIN_MENU), 380, 100, {0, -110, 0}, 5);
  home->AddComponent<StageFailHomeButton>();
  ScreenBuilder::AddSprite(home, "heart", "icon_heart", 40, 38, {160, 4, 0}, 6);
  GameObject* coins = t->scene().CreateObject("Delay-Coins", t);
  coins->SetLocalPosition({0, -225, 0});
  ScreenBuilder::AddSprite(coins, "coin", "icon_coin", 40, 40, {-50, 0, 0}, 5);
  Body(coins, "text", "0", 30, {20, 0, 0}, 0)->AddComponent<CornsLabel>();
  return t;
}

// Resume, restart for coins, give up; the close button resumes too.
GameObject* Pause(GameObject* holder) {
  GameObject* t = Popup(holder, "PauseWindow", Type::POPUP_WINDOW_PAUSE, 520, 540,
                        Text(LangManager::STR_ID_SYSTEM_MENU), [] {});
  t->FindChild("windowCloseButton")->GetComponent<platform::Button>()->onClick.clear();
  t->FindChild("windowCloseButton")->AddComponent<PauseResumeButton>();
  ScreenBuilder::AddButton(t, "Delay-Resume", "btn_green", Text(LangManager::STR_ID_CONTINUE_GAME),
                           380, 104, {0, 105, 0}, 5)
      ->AddComponent<PauseResumeButton>();
  GameObject* restart =
      ScreenBuilder::AddButton(t, "Delay-Restart", "btn_orange", "", 380, 104, {0, -20, 0}, 5);
  restart->AddComponent<PauseRestartButton>();
  ScreenBuilder::AddLabel(restart, "text", Text(LangManager::STR_ID_PLAY_AGAIN), 34, {-50, 6, 0},
                          6);
  ScreenBuilder::AddSprite(restart, "coin", "icon_coin", 44, 44, {95, 6, 0}, 6);
  ScreenBuilder::AddLabel(restart, "price", std::to_string(PauseRestartButton::RESTART_PRICE), 30,
                          {145, 6, 0}, 6);
  ScreenBuilder::AddButton(t, "Delay-GiveUp", "btn_blue", Text(LangManager::STR_ID_BACK_MAIN_MENU),
                           380, 104, {0, -145, 0}, 5)
      ->AddComponent<PauseBackButton>();
  return t;
}

// A sliding window: no popup body; the manager moves it.
GameObject* Sliding(GameObject* holder, const std::string& name, const std::string& title,
                    const std::string& icon, std::function<void()> close) {
  GameObject* t = holder->scene().CreateObject(name, holder);
  GameObject* cover = ScreenBuilder::AddSprite(t, "cover", "ui_black", 4000, 4000, {0, 0, 0}, 0);
  cover->GetComponent<platform::Sprite>()->color = {0, 0, 0, 0.55f};
  cover->AddComponent<platform::BoxCollider>();
  ScreenBuilder::AddSprite(t, "bg", "window_panel", 520, 460, {0, 0, 0}, 2);
  GameObject* ribbon =
      ScreenBuilder::AddSprite(t, "ribbon", "window_ribbon", 440, 104, {0, 214, 0}, 3);
  ScreenBuilder::AddLabel(ribbon, "title", title, 40, {0, 12, 0}, 4);
  if (!icon.empty()) ScreenBuilder::AddSprite(t, "icon", icon, 150, 140, {0, 40, 0}, 4);
  GameObject* x = ScreenBuilder::AddSprite(t, "close", "btn_close", 74, 74, {232, 204, 0}, 6);
  x->AddComponent<platform::Button>()->useTint = true;
  OnClick(x, std::move(close));
  return t;
}

}  // namespace

void WindowTemplates::Build(GameObject* holder, MessageWindow& m) {
  auto mw = [] { return MessageWindow::GetInstance(); };
  m.messageWindowTemplate = MessageDialog(holder, "MessageWindow", true);
  m.warningWindowTemplate = MessageDialog(holder, "WarningWindow", false);
  m.stageDescWindowTemplate = StageDesc(holder);
  m.stageFailedWindowTemplate = StageFail(holder);

  GameObject* shop = Popup(holder, "CoinsPurchaseWindow", Type::POPUP_WINDOW_PURCHASE_COINS, 540,
                           560, Text(LangManager::STR_ID_GET_CORNS), [mw] {
                             ClickSound();
                             if (auto* w = mw()) w->PurchaseClose();
                           });
  ScreenBuilder::AddSprite(shop, "Delay-Coin", "icon_coin", 170, 170, {0, 50, 0}, 5);
  Body(shop, "Delay-Text", Text(LangManager::STR_ID_NO_ENOUGH_CORNS), 32, {0, -110, 0}, 440);
  m.coinsPurchaseWindowTemplate = shop;

  m.lifePurchaseWindowTemplate =
      Sliding(holder, "LifePurchaseWindow", Text(LangManager::STR_ID_LIFE), "icon_heart", [mw] {
        ClickSound();
        if (auto* w = mw()) w->PurchaseLifeClose();
      });

  auto simple = [&](const std::string& name, Type type, int titleId, std::function<void()> close) {
    GameObject* t = Popup(holder, name, type, 520, 440, Text(titleId), std::move(close));
    ScreenBuilder::AddSprite(t, "Delay-Icon", "star", 150, 150, {0, 10, 0}, 5);
    return t;
  };
  m.settingWindowTemplate =
      simple("SettingWindow", Type::POPUP_WINDOW_SETTING, LangManager::STR_ID_THE_OPTIONS, [mw] {
        ClickSound();
        if (auto* w = mw()) w->CloseSettingWindow();
      });
  m.pauseWindowTemplate = Pause(holder);
  m.houseAdWindowTemplate =
      simple("HouseAdWindow", Type::POPUP_WINDOW_HOUSE_AD, LangManager::STR_ID_THE_ABOUT, [mw] {
        if (auto* w = mw()) w->CloseHouseAdWindow();
      });
  m.reviewWindowTemplate =
      simple("ReviewWindow", Type::POPUP_WINDOW_REVIEW, LangManager::STR_ID_THE_ABOUT, [mw] {
        if (auto* w = mw()) w->CloseReviewWindow();
      });
  m.freeCoinsWindowTemplate = simple("FreeCoinsWindow", Type::POPUP_WINDOW_PURCHASE_COINS,
                                     LangManager::STR_ID_GET_CORNS, [mw] {
                                       if (auto* w = mw()) w->CloseFreeCoinsWindow();
                                     });
  m.dailyShareWindowTemplate =
      simple("DailyShareWindow", Type::POPUP_WINDOW_DAILY_BONUS, LangManager::STR_ID_AWARD, [mw] {
        if (auto* w = mw()) w->CloseDailyShareWindow();
      });

  m.crossPromotionWindowTemplate =
      Sliding(holder, "CrossPromotionWindow", Text(LangManager::STR_ID_THE_ABOUT), "", [mw] {
        if (auto* w = mw()) w->CloseCrossPromotionWindow();
      });
  ScreenBuilder::AddSprite(m.crossPromotionWindowTemplate.get(), "snapshot", "CP_0", 300, 200,
                           {0, 20, 0}, 4);
  GameObject* friendReq =
      Sliding(holder, "FriendAppRequestWindow", Text(LangManager::STR_ID_LIFE), "", [mw] {
        if (auto* w = mw()) w->CloseFriendAppRequest();
      });
  Body(friendReq, "FriendName-Label", "", 32, {0, 90, 0}, 440);
  Body(friendReq, "Message-Label", "", 28, {0, 0, 0}, 440);
  friendReq->scene().CreateObject("FriendProfile-Texture", friendReq);
  m.friendAppRequestWindowTemplate = friendReq;

  GameObject* splash = holder->scene().CreateObject("SplashTimeBanner", holder);
  ScreenBuilder::AddSprite(splash, "ribbon", "window_ribbon", 560, 140, {0, 0, 0}, 3);
  m.splashTimeBannerTemplate = splash;
  GameObject* target = holder->scene().CreateObject("StageTargetBanner", holder);
  ScreenBuilder::AddSprite(target, "ribbon", "window_ribbon", 560, 140, {0, 0, 0}, 3);
  m.stageTargetBannerTemplate = target;
}
