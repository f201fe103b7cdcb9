/*
 * Builds one template object for each window and banner and stores it in the matching field of the
 * window manager. Build is the way in and runs the builders in turn. Popup lays the frame of the
 * popups and Sliding the simpler frame of the windows the manager moves; the two banners are put
 * together by hand. A builder then hangs its content on the frame and attaches the scripts that
 * react to clicks, so the code here is layout and wiring. Frame parts are found again by child
 * name, so a name changed in Popup or Sliding must also change in the lookups.
 */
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
#include "ui/effects/ButtonScale.h"
#include "ui/game/StageTargetBannerClickScript.h"
#include "ui/map/CornsLabel.h"
#include "ui/map/CurrentLifeAddTimeLabel.h"
#include "ui/map/CurrentLivesLabel.h"
#include "ui/views/MenuButtons.h"
#include "ui/views/ScreenBuilder.h"
#include "ui/views/ScreenFit.h"
#include "ui/windows/FreeCoinsButtons.h"
#include "ui/windows/HouseAdButtons.h"
#include "ui/windows/MessageNOButton.h"
#include "ui/windows/MessageOKButton.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/MessageWindowBlankClick.h"
#include "ui/windows/MuteButtonClick.h"
#include "ui/windows/PauseButtons.h"
#include "ui/windows/PlayGameButton.h"
#include "ui/windows/PopWindowMaskSprite.h"
#include "ui/windows/PopupWindowBodyScript.h"
#include "ui/windows/ReviewButtons.h"
#include "ui/windows/ShopButtons.h"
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

// Brown for text lying on panels and rows. Body and Caption set it; labels made straight through
// AddLabel do not get it.
const platform::Color kInk{0.42f, 0.22f, 0.1f, 1};

std::string Text(int id) { return ScreenBuilder::Text(id); }

// Appends to the button's list and replaces nothing, so a second call on the same object leaves
// both actions in place. A Button that is already there is reused, which keeps settings made on it
// before the call.
void OnClick(GameObject* o, std::function<void()> action) {
  auto* b = o->GetComponent<platform::Button>();
  if (b == nullptr) b = o->AddComponent<platform::Button>();
  b->onClick.push_back(std::move(action));
}

// Does nothing while there is no music manager, so a click handler can call it without a test of
// its own.
void ClickSound() {
  if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
}

// Cover, panel, ribbon title and close button. Depths are local to the
// window; the manager lifts each window above the ones below it.
GameObject* Popup(GameObject* holder, const std::string& name, Type type, float w, float h,
                  const std::string& title, std::function<void()> close) {
  // Offsets below are taken from the middle of the window. With the pause window's 520 by 540, the
  // ribbon is 447.2 wide at y 254 and the close button sits at (232, 244).
  GameObject* t = holder->scene().CreateObject(name, holder);
  auto* body = t->AddComponent<PopupWindowBodyScript>();
  body->windowType = type;
  // The cover and the mask stay on the screen, unturned, while the window
  // swings in and out over them.
  GameObject* cover =
      ScreenBuilder::AddSprite(t, "windowBlackCover", "ui_black", 1, 1, {0, 0, 0}, 0);
  // Full black, where the cover made by Sliding has an alpha of 0.55.
  cover->GetComponent<platform::Sprite>()->color = {0, 0, 0, 1};
  cover->AddComponent<platform::BoxCollider>();
  cover->AddComponent<MessageWindowBlankClick>();
  cover->AddComponent<ScreenCover>();
  GameObject* mask =
      ScreenBuilder::AddSprite(t, "windowMask", "PopWindowMask1", 1, 1, {0, 0, 0}, 1);
  mask->AddComponent<PopWindowMaskSprite>();
  mask->AddComponent<ScreenCover>();
  ScreenBuilder::AddSprite(t, "windowBg", "window_panel", w, h, {0, 0, 0}, 2);
  // An empty title leaves out the ribbon as well as the text, so such a window has no
  // "Delay-Title" child. The message dialogs are built this way.
  if (!title.empty()) {
    GameObject* ribbon = ScreenBuilder::AddSprite(t, "Delay-Title", "window_ribbon", w * 0.86f, 104,
                                                  {0, h / 2 - 16, 0}, 3);
    // The label is a child of the ribbon, not of the window, so it moves with the ribbon; its
    // offset of 12 is measured from there.
    GameObject* label =
        ScreenBuilder::AddLabel(ribbon, "windowTitleLabel", title, 40, {0, 12, 0}, 4);
    auto* l = label->GetComponent<platform::Label>();
    l->effect = platform::Label::Effect::Shadow;
    l->effectColor = {0.45f, 0.05f, 0.2f, 1};
    l->effectDistance = {0.0f, 3.0f};
  }
  // An empty function means no close button at all. A window whose close button gets a script
  // later must therefore pass a lambda that does nothing, not {}: the lookup of
  // "windowCloseButton" that follows uses its result without a test.
  if (close) {
    GameObject* x = ScreenBuilder::AddSprite(t, "windowCloseButton", "btn_close", 74, 74,
                                             {w / 2 - 28, h / 2 - 26, 0}, 6);
    // The Button is added here first; OnClick then finds it and adds its action to that one
    // instead of making another.
    x->AddComponent<platform::Button>()->useTint = true;
    OnClick(x, std::move(close));
  }
  return t;
}

// The wrap goes into the label's width: paragraphs pass 440 or 470, the short counters pass 0.
// Depth is fixed at 5, above the panel at 2, the ribbon at 3 and the title at 4. The object is
// returned so that a script can be chained onto it.
GameObject* Body(GameObject* window, const std::string& name, const std::string& text, float size,
                 Vec3 at, float wrap) {
  GameObject* o = ScreenBuilder::AddLabel(window, name, text, size, at, 5, false);
  auto* l = o->GetComponent<platform::Label>();
  l->color = kInk;
  l->width = wrap;
  return o;
}

// Serves two templates. With cancel it is of the message type and has two buttons 190 wide at x
// -110 and 110; without, it is of the warning type and has a single OK, 220 wide, in the middle.
// Neither has a title or a close button, because both are passed to Popup empty.
GameObject* MessageDialog(GameObject* holder, const std::string& name, bool withCancel) {
  GameObject* t =
      Popup(holder, name, withCancel ? Type::POPUP_WINDOW_MESSAGE : Type::POPUP_WINDOW_WARNING, 520,
            400, "", {});
  // Built empty: the template fixes only the place, size and wrap of the message.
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

// Shows the level's stars, gems and cost in lives above the play button. The stars begin as the
// "map_stars_0" picture.
GameObject* StageDesc(GameObject* holder) {
  GameObject* t = Popup(holder, "StageDescWindow", Type::POPUP_WINDOW_STAGE_DESC, 540, 620,
                        Text(LangManager::STR_ID_LEVEL), [] {});
  // The same steps as CloseWith, which is declared further down. Popup was given a do-nothing
  // action just to have the button made. The list is cleared before the script is added, so an
  // action the script registers for itself is not wiped out.
  t->FindChild("windowCloseButton")->GetComponent<platform::Button>()->onClick.clear();
  t->FindChild("windowCloseButton")->AddComponent<StageDescribeCloseButton>();
  ScreenBuilder::AddSprite(t, "Delay-Stars", "map_stars_0", 330, 120, {0, 140, 0}, 5);
  GameObject* gems = t->scene().CreateObject("Delay-Gems", t);
  gems->SetLocalPosition({0, 10, 0});
  // Five gems 80 apart, centred on the group: x runs -160, -80, 0, 80, 160. The index also picks
  // the sprite, so "start_gem_0" to "start_gem_4" are needed.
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
  // Goes on last, when the stars, gems, life and play children are already under the window.
  t->AddComponent<StageDescPanel>();
  return t;
}

// Three buttons stand one under another at y 140, 10 and -110, with the coin balance at -225.
// Playing on shows a price in coins; replay and home show a heart instead.
GameObject* StageFail(GameObject* holder) {
  GameObject* t = Popup(holder, "StageFailWindow", Type::POPUP_WINDOW_STAGE_FAIL, 540, 660,
                        Text(LangManager::STR_ID_LOSE), [] {});
  // Drops Popup's placeholder action before the window's own script takes over the button.
  t->FindChild("windowCloseButton")->GetComponent<platform::Button>()->onClick.clear();
  t->FindChild("windowCloseButton")->AddComponent<StageFailCloseButton>();
  // Made without a caption because the text is not centred: it is added at x -45 to leave room for
  // the coin at 90 and the price at 140.
  GameObject* on =
      ScreenBuilder::AddButton(t, "Delay-PlayOn", "btn_orange", "", 380, 112, {0, 140, 0}, 5);
  on->AddComponent<StageFailPlayOnButton>();
  ScreenBuilder::AddLabel(on, "text", Text(LangManager::STR_ID_CONTINUE_GAME), 36, {-45, 6, 0}, 6);
  ScreenBuilder::AddSprite(on, "coin", "icon_coin", 44, 44, {90, 6, 0}, 6);
  // The figure comes from the constant of the button's script, so a change made there also changes
  // what the player reads.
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
  // The "0" is a starting text; CornsLabel is put on the same object as the label.
  Body(coins, "text", "0", 30, {20, 0, 0}, 0)->AddComponent<CornsLabel>();
  return t;
}

// Resume, restart for coins, give up; the close button resumes too.
GameObject* Pause(GameObject* holder) {
  GameObject* t = Popup(holder, "PauseWindow", Type::POPUP_WINDOW_PAUSE, 520, 540,
                        Text(LangManager::STR_ID_SYSTEM_MENU), [] {});
  // The placeholder action goes, and the close button gets the very script that the Resume button
  // below carries.
  t->FindChild("windowCloseButton")->GetComponent<platform::Button>()->onClick.clear();
  t->FindChild("windowCloseButton")->AddComponent<PauseResumeButton>();
  ScreenBuilder::AddButton(t, "Delay-Resume", "btn_green", Text(LangManager::STR_ID_CONTINUE_GAME),
                           380, 104, {0, 105, 0}, 5)
      ->AddComponent<PauseResumeButton>();
  // Empty caption for the same reason as on the play-on button: text, coin and price share the
  // face of the button as separate children.
  GameObject* restart =
      ScreenBuilder::AddButton(t, "Delay-Restart", "btn_orange", "", 380, 104, {0, -20, 0}, 5);
  restart->AddComponent<PauseRestartButton>();
  ScreenBuilder::AddLabel(restart, "text", Text(LangManager::STR_ID_PLAY_AGAIN), 34, {-50, 6, 0},
                          6);
  ScreenBuilder::AddSprite(restart, "coin", "icon_coin", 44, 44, {95, 6, 0}, 6);
  // Read from PauseRestartButton, so the label follows the script's constant.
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
  // The parts are named "cover", "bg", "ribbon", "icon" and "close", unlike those of Popup.
  // CloseWith looks for "windowCloseButton" and so cannot be used on a window made here.
  GameObject* t = holder->scene().CreateObject(name, holder);
  GameObject* cover = ScreenBuilder::AddSprite(t, "cover", "ui_black", 1, 1, {0, 0, 0}, 0);
  cover->GetComponent<platform::Sprite>()->color = {0, 0, 0, 0.55f};
  // The cover has a collider but, unlike Popup's, no click script.
  cover->AddComponent<platform::BoxCollider>();
  cover->AddComponent<ScreenCover>();
  ScreenBuilder::AddSprite(t, "bg", "window_panel", 520, 460, {0, 0, 0}, 2);
  // Popup's offsets worked out for a fixed panel of 520 by 460: the ribbon at 460 / 2 - 16 = 214,
  // the close button at 520 / 2 - 28 = 232 and 460 / 2 - 26 = 204. A builder that resizes the
  // panel has to move both itself.
  GameObject* ribbon =
      ScreenBuilder::AddSprite(t, "ribbon", "window_ribbon", 440, 104, {0, 214, 0}, 3);
  ScreenBuilder::AddLabel(ribbon, "title", title, 40, {0, 12, 0}, 4);
  // Without an icon name there is no "icon" child, so only a builder that passed one may look it
  // up.
  if (!icon.empty()) ScreenBuilder::AddSprite(t, "icon", icon, 150, 140, {0, 40, 0}, 4);
  GameObject* x = ScreenBuilder::AddSprite(t, "close", "btn_close", 74, 74, {232, 204, 0}, 6);
  x->AddComponent<platform::Button>()->useTint = true;
  // The button is made either way; an empty function just leaves it without an action, ready for a
  // script. In Popup an empty function leaves out the button.
  if (close) OnClick(x, std::move(close));
  return t;
}

// Replaces the close button's action with a script of its own.
template <class Script>
void CloseWith(GameObject* window) {
  // The window must come from Popup with a non-empty close function, since the child and its
  // Button are used untested.
  GameObject* x = window->FindChild("windowCloseButton");
  // Cleared before the script is attached, so that whatever the script adds to the list survives.
  x->GetComponent<platform::Button>()->onClick.clear();
  x->AddComponent<Script>();
}

// Body's counterpart for short texts: it sets no wrap width and lets the caller choose the depth.
// The default of 6 lies just above a row or tile at 5; on the bare panel callers pass 5.
GameObject* Caption(GameObject* parent, const std::string& name, const std::string& text,
                    float size, Vec3 at, int depth = 6) {
  GameObject* o = ScreenBuilder::AddLabel(parent, name, text, size, at, depth);
  o->GetComponent<platform::Label>()->color = kInk;
  return o;
}

// Music and sound switches, saved as they are turned.
GameObject* Setting(GameObject* holder) {
  GameObject* t = Popup(holder, "SettingWindow", Type::POPUP_WINDOW_SETTING, 520, 480,
                        Text(LangManager::STR_ID_THE_OPTIONS), [] {});
  CloseWith<CloseSettingButton>(t);
  // The order is that of the rows: 0 is music and 1 is sound. The child's name and the _forMusic
  // flag below are picked by the same index, so all three must change together.
  const int labels[2] = {LangManager::STR_ID_BGM, LangManager::STR_ID_SE};
  // Row 0 lands at y 90 and row 1 at 90 - 120 = -30.
  for (int i = 0; i < 2; ++i) {
    GameObject* row = ScreenBuilder::AddSprite(t, i == 0 ? "Delay-Music" : "Delay-Sound", "ui_row",
                                               400, 100, {0, 90.0f - 120.0f * i, 0}, 5);
    Caption(row, "text", Text(labels[i]), 34, {-70, 0, 0});
    GameObject* box =
        ScreenBuilder::AddSprite(row, "Switch", MuteButtonClick::SPRITE_ON, 1, 1, {120, 0, 0}, 6);
    // The sprite is made 1 by 1 and the switch gets its size from the scale. Taking it from the
    // script's released scale makes the switch start out as if not pressed.
    box->SetLocalScale({MuteButtonClick::RELEASED_SCALE, MuteButtonClick::RELEASED_SCALE, 1});
    box->AddComponent<platform::BoxCollider>();
    box->AddComponent<MuteButtonClick>()->_forMusic = i == 0;
  }
  // OK and the close button run the same script; there is nothing to confirm, as the switches save
  // on their own.
  ScreenBuilder::AddButton(t, "Delay-OK", "btn_green", Text(LangManager::STR_ID_OK), 220, 88,
                           {0, -165, 0}, 5)
      ->AddComponent<CloseSettingButton>();
  return t;
}

// Coin packs, the time extras, no ads and the full pack.
GameObject* CoinShop(GameObject* holder) {
  using P = PurchaseCoinsButtonZiruzIdazoz;
  GameObject* t = Popup(holder, "CoinsPurchaseWindow", Type::POPUP_WINDOW_PURCHASE_COINS, 600, 860,
                        Text(LangManager::STR_ID_GET_CORNS), [] {});
  CloseWith<PurchaseCloseButton>(t);
  GameObject* balance = t->scene().CreateObject("Delay-Balance", t);
  balance->SetLocalPosition({0, 300, 0});
  ScreenBuilder::AddSprite(balance, "rays", "ui_rays", 130, 130, {-60, 0, 0}, 5);
  ScreenBuilder::AddSprite(balance, "coin", "icon_coin", 64, 64, {-60, 0, 0}, 6);
  Caption(balance, "coins", "0", 36, {30, 0, 0})->AddComponent<CornsLabel>();

  // Only the type reaches the purchase script. The amount and the price are plain captions, so
  // they have to be kept in step with the type by hand.
  struct Pack {
    int type;
    const char* what;
    const char* price;
    const char* icon;
  };
  const Pack packs[] = {
      {P::PURCHASE_COINS_2000, "2,000", "$0.99", "icon_coin"},
      {P::PURCHASE_COINS_5000, "5,000", "$1.99", "icon_coin"},
      {P::PURCHASE_COINS_12000, "12,000", "$3.99", "icon_coin"},
      {P::PURCHASE_COINS_21000, "21,000", "$5.99", "icon_coin"},
      {P::PURCHASE_COINS_32000, "32,000", "$7.99", "icon_coin"},
      {P::PURCHASE_COINS_45000, "45,000", "$9.99", "icon_coin"},
      {P::PURCHASE_COINS_99999, "99,999", "$17.99", "icon_coin"},
      {P::PURCHASE_FULL, "Full pack", "$23.99", "star"},
  };
  // The 8 is written out and must match the number of rows in packs. Tiles fill two columns from
  // the top: i % 2 gives the column and i / 2, rounded down, the row. For i = 5 that is x 135 and
  // y 200 - 220 = -20.
  for (int i = 0; i < 8; ++i) {
    const Vec3 at{-135.0f + 270.0f * (i % 2), 200.0f - 110.0f * (i / 2), 0};
    GameObject* tile = ScreenBuilder::AddSprite(t, "Delay-Pack" + std::to_string(i + 1), "ui_row",
                                                250, 100, at, 5);
    ScreenBuilder::AddSprite(tile, "icon", packs[i].icon, 46, 46, {-90, 16, 0}, 6);
    Caption(tile, "what", packs[i].what, 24, {10, 18, 0});
    GameObject* buy = ScreenBuilder::AddButton(tile, "Buy", "btn_green", packs[i].price, 150, 48,
                                               {20, -24, 0}, 6);
    // The type is set right after the component is added; it is all that tells one tile's button
    // from another's.
    buy->AddComponent<P>()->_purchaseType = packs[i].type;
  }
  const Pack extras[] = {
      {P::PURCHASE_EXT_2MIN, "+2 min", "$3.99", "boost_2"},
      {P::PURCHASE_EXT_5MIN, "+5 min", "$5.99", "boost_2"},
      {P::REMOVE_AD, "No ads", "$1.99", "SettingUIShop2"},
  };
  // One row under the packs, at x -180, 0 and 180. The bound of 3 must match extras.
  for (int i = 0; i < 3; ++i) {
    const Vec3 at{-180.0f + 180.0f * i, -255.0f, 0};
    GameObject* tile = ScreenBuilder::AddSprite(t, "Delay-Extra" + std::to_string(i + 1), "ui_row",
                                                168, 130, at, 5);
    if (extras[i].type == P::REMOVE_AD) {
      // The badge is the button: it lights up while held.
      GameObject* badge =
          ScreenBuilder::AddSprite(tile, "Buy", extras[i].icon, 64, 64, {-35, 20, 0}, 6);
      // The badge comes from AddSprite, not AddButton, so its collider is added by hand.
      badge->AddComponent<platform::BoxCollider>();
      badge->AddComponent<P>()->_purchaseType = P::REMOVE_AD;
      Caption(tile, "what", extras[i].what, 22, {35, 20, 0});
      Caption(tile, "price", extras[i].price, 24, {0, -38, 0});
      // Skips the green button, so this tile too ends up with exactly one child called "Buy".
      continue;
    }
    ScreenBuilder::AddSprite(tile, "icon", extras[i].icon, 50, 50, {-45, 30, 0}, 6);
    Caption(tile, "what", extras[i].what, 22, {25, 30, 0});
    GameObject* buy = ScreenBuilder::AddButton(tile, "Buy", "btn_green", extras[i].price, 140, 48,
                                               {0, -28, 0}, 6);
    buy->AddComponent<P>()->_purchaseType = extras[i].type;
  }
  ScreenBuilder::AddButton(t, "Delay-Restore", "btn_blue", "Restore", 200, 64, {0, -365, 0}, 5)
      ->AddComponent<RestoreButton>();
  return t;
}

// A sliding window: no popup body; the manager moves it.
GameObject* LifeShop(GameObject* holder) {
  // The empty close function is fine here, because Sliding makes the button regardless;
  // PurchaseLifeClose is then its only handler.
  GameObject* t =
      Sliding(holder, "LifePurchaseWindow", Text(LangManager::STR_ID_LIFE), "icon_heart", {});
  t->FindChild("close")->AddComponent<PurchaseLifeClose>();
  // The panel grows from 460 to 600, so the parts hung on its top edge move by half of that, 70:
  // the ribbon from 214 to 284 and the close button from 204 to 274.
  t->FindChild("bg")->GetComponent<platform::Sprite>()->height = 600;
  t->FindChild("ribbon")->SetLocalPosition({0, 284, 0});
  t->FindChild("close")->SetLocalPosition({232, 274, 0});
  GameObject* icon = t->FindChild("icon");
  // Shrunk and moved to the left to make room for the time to the next life. The count below has
  // the same position and lies at depth 5, on top of the heart at 4.
  icon->SetLocalPosition({-120, 150, 0});
  icon->GetComponent<platform::Sprite>()->width = 120;
  icon->GetComponent<platform::Sprite>()->height = 110;
  GameObject* count = ScreenBuilder::AddLabel(t, "lives", "5", 44, {-120, 150, 0}, 5);
  count->AddComponent<CurrentLivesLabel>();
  Caption(t, "nextCaption", "Next life", 26, {70, 175, 0}, 5);
  // "Full" is a starting text, as "5" is for the count; each label has a script of its own beside
  // it.
  Caption(t, "next", "Full", 36, {70, 130, 0}, 5)->AddComponent<CurrentLifeAddTimeLabel>();

  GameObject* buy = ScreenBuilder::AddButton(t, "BuyLife", "btn_green", "", 380, 96, {0, 20, 0}, 5);
  buy->AddComponent<BuyLifeButton>();
  buy->GetComponent<platform::Button>()->disabledColor = {0.6f, 0.6f, 0.6f, 1};
  ScreenBuilder::AddLabel(buy, "text", "+1", 36, {-110, 6, 0}, 6);
  ScreenBuilder::AddSprite(buy, "heart", "icon_heart", 44, 40, {-50, 6, 0}, 6);
  ScreenBuilder::AddSprite(buy, "coin", "icon_coin", 44, 44, {50, 6, 0}, 6);
  ScreenBuilder::AddLabel(buy, "price", std::to_string(BuyLifeButton::LIFE_PRICE), 32, {115, 6, 0},
                          6);

  GameObject* video =
      ScreenBuilder::AddButton(t, "VideoLife", "btn_orange", "", 380, 88, {0, -95, 0}, 5);
  // The button's own tint is off here and on the coins button below, while BuyLife is given a
  // disabled colour.
  video->GetComponent<platform::Button>()->useTint = false;
  video->AddComponent<VideoAdsLifeBonusButton>();
  ScreenBuilder::AddSprite(video, "icon", "icon_video", 54, 54, {-140, 4, 0}, 6);
  ScreenBuilder::AddLabel(video, "text", "Watch a video: +1", 28, {30, 6, 0}, 6);

  GameObject* coins =
      ScreenBuilder::AddButton(t, "GetCoins", "btn_blue", "", 300, 80, {0, -200, 0}, 5);
  coins->GetComponent<platform::Button>()->useTint = false;
  coins->AddComponent<PurchaseCoinsButton>();
  ScreenBuilder::AddSprite(coins, "Sprite (purchaseButton)", "icon_coin", 40, 40, {-95, 4, 0}, 6);
  ScreenBuilder::AddLabel(coins, "text", Text(LangManager::STR_ID_GET_CORNS), 28, {25, 6, 0}, 6);
  return t;
}

// A video for 100 coins; greyed while none is ready.
GameObject* FreeCoins(GameObject* holder) {
  // Carries the same window type as the coin shop, so code that goes by windowType alone cannot
  // tell the two apart.
  GameObject* t = Popup(holder, "FreeCoinsWindow", Type::POPUP_WINDOW_PURCHASE_COINS, 520, 500,
                        "Free Coins", [] {});
  CloseWith<CloseVoskWindowButtonScript>(t);
  GameObject* prize = t->scene().CreateObject("Delay-Prize", t);
  prize->SetLocalPosition({0, 95, 0});
  ScreenBuilder::AddSprite(prize, "rays", "ui_rays", 190, 190, {0, 0, 0}, 5);
  ScreenBuilder::AddSprite(prize, "coin", "icon_coin", 110, 110, {0, 0, 0}, 6);
  Body(t, "Delay-Text",
       "Watch a short video and get 100 coins. Videos show here when one is ready.", 26,
       {0, -45, 0}, 440);
  GameObject* video =
      ScreenBuilder::AddButton(t, "Delay-Video", "btn_orange", "", 360, 92, {0, -160, 0}, 5);
  video->GetComponent<platform::Button>()->useTint = false;
  video->AddComponent<VideoAdsCoinsBonusButton>();
  ScreenBuilder::AddSprite(video, "icon", "icon_video", 56, 56, {-130, 4, 0}, 6);
  // The 100 is written out here and in the text above rather than read from a constant, so a
  // different prize means editing both.
  ScreenBuilder::AddLabel(video, "text", "+100", 34, {10, 6, 0}, 6);
  ScreenBuilder::AddSprite(video, "coin", "icon_coin", 44, 44, {100, 6, 0}, 6);
  return t;
}

// Rate the game for 5000 coins, later, or never.
GameObject* Review(GameObject* holder) {
  GameObject* t =
      Popup(holder, "ReviewWindow", Type::POPUP_WINDOW_REVIEW, 540, 560, "Rate Brimvale", [] {});
  // Closing the window counts as "later", not as "never": the Later button below has the same
  // script.
  CloseWith<ReviewWindowLaterButton>(t);
  GameObject* stars = t->scene().CreateObject("Delay-Stars", t);
  stars->SetLocalPosition({0, 140, 0});
  // Stars 70 apart, from x -140 to 140, around the middle of the group.
  for (int i = 0; i < 5; ++i)
    ScreenBuilder::AddSprite(stars, "star" + std::to_string(i), "star", 64, 64,
                             {-140.0f + 70.0f * i, 0, 0}, 6);
  Body(t, "Delay-Text", "Enjoying the game? Rate it in the store and get 5000 coins!", 28,
       {0, 45, 0}, 440);
  GameObject* ok =
      ScreenBuilder::AddButton(t, "Delay-OK", "btn_green", "", 360, 92, {0, -60, 0}, 5);
  ok->AddComponent<ReviewWindowOKButton>();
  ScreenBuilder::AddLabel(ok, "text", "Rate now", 30, {-65, 6, 0}, 6);
  ScreenBuilder::AddSprite(ok, "coin", "icon_coin", 40, 40, {62, 6, 0}, 6);
  // The reward is spelled out here and in the sentence above; neither follows a constant.
  ScreenBuilder::AddLabel(ok, "coins", "5000", 28, {120, 6, 0}, 6);
  ScreenBuilder::AddButton(t, "Delay-Later", "btn_blue", "Later", 200, 76, {-110, -170, 0}, 5)
      ->AddComponent<ReviewWindowLaterButton>();
  ScreenBuilder::AddButton(t, "Delay-Never", "btn_red", "Never", 200, 76, {110, -170, 0}, 5)
      ->AddComponent<ReviewWindowNeverButton>();
  return t;
}

// Two of the maker's other games; a click opens a game's store page.
GameObject* HouseAd(GameObject* holder) {
  GameObject* t =
      Popup(holder, "HouseAdWindow", Type::POPUP_WINDOW_HOUSE_AD, 520, 620, "More Games", [] {});
  CloseWith<HouseAdWindowCloseButton>(t);
  // Parallel lists: entry i goes with names[i] and with the picture "house_ad_" plus i + 1, so a
  // reordering must cover all of them.
  const char* packages[2] = {"com.brimvale.jeweltide", "com.brimvale.gemkeep"};
  const char* names[2] = {"Jewel Tide", "Gem Keep"};
  for (int i = 0; i < 2; ++i) {
    GameObject* pic = ScreenBuilder::AddSprite(t, "Delay-Game" + std::to_string(i + 1),
                                               "house_ad_" + std::to_string(i + 1), 400, 200,
                                               {0, 115.0f - 220.0f * i, 0}, 5);
    // The whole picture acts as the button. As a plain sprite it needs the collider and the press
    // effect added one by one.
    pic->AddComponent<platform::BoxCollider>();
    pic->AddComponent<UISpriteButtonScale>();
    pic->AddComponent<HouseAdListDefaultSpriteItem>()->packageId = packages[i];
    ScreenBuilder::AddLabel(pic, "name", names[i], 28, {112, 12, 0}, 6);
    ScreenBuilder::AddLabel(pic, "line", "Free to play", 20, {112, -24, 0}, 6, false);
  }
  return t;
}

}  // namespace

// The holder becomes the parent of every template, and the manager's fields are filled as the
// builders return. The share window, the two remaining sliding windows and the banners are small
// enough to be put together right here.
void WindowTemplates::Build(GameObject* holder, MessageWindow& m) {
  // The close actions outlive this call, so they look the manager up at the moment of the click
  // instead of holding on to m. If there is none by then, they close nothing.
  auto mw = [] { return MessageWindow::GetInstance(); };
  m.messageWindowTemplate = MessageDialog(holder, "MessageWindow", true);
  m.warningWindowTemplate = MessageDialog(holder, "WarningWindow", false);
  m.stageDescWindowTemplate = StageDesc(holder);
  m.stageFailedWindowTemplate = StageFail(holder);

  m.coinsPurchaseWindowTemplate = CoinShop(holder);
  m.lifePurchaseWindowTemplate = LifeShop(holder);
  m.settingWindowTemplate = Setting(holder);
  m.pauseWindowTemplate = Pause(holder);
  m.houseAdWindowTemplate = HouseAd(holder);
  m.reviewWindowTemplate = Review(holder);
  m.freeCoinsWindowTemplate = FreeCoins(holder);
  // The daily share's content comes with the sharing service.
  GameObject* share = Popup(holder, "DailyShareWindow", Type::POPUP_WINDOW_DAILY_BONUS, 520, 440,
                            Text(LangManager::STR_ID_AWARD), [mw] {
                              // Popup adds no sound to an action it is given, so this one plays
                              // the click itself, whether or not a manager is found.
                              ClickSound();
                              if (auto* w = mw()) w->CloseDailyShareWindow();
                            });
  ScreenBuilder::AddSprite(share, "Delay-Icon", "star", 150, 150, {0, 10, 0}, 5);
  m.dailyShareWindowTemplate = share;

  m.crossPromotionWindowTemplate =
      Sliding(holder, "CrossPromotionWindow", Text(LangManager::STR_ID_THE_ABOUT), "", [mw] {
        if (auto* w = mw()) w->CloseCrossPromotionWindow();
      });
  // Sliding was called without an icon, so the picture is added here, at the depth an icon would
  // have had.
  ScreenBuilder::AddSprite(m.crossPromotionWindowTemplate.get(), "snapshot", "CP_0", 300, 200,
                           {0, 20, 0}, 4);
  GameObject* friendReq =
      Sliding(holder, "FriendAppRequestWindow", Text(LangManager::STR_ID_LIFE), "", [mw] {
        if (auto* w = mw()) w->CloseFriendAppRequest();
      });
  // Both labels start empty; the name is placed above the message.
  Body(friendReq, "FriendName-Label", "", 32, {0, 90, 0}, 440);
  Body(friendReq, "Message-Label", "", 28, {0, 0, 0}, 440);
  // A bare object with no sprite: the template settles only its name and its parent.
  friendReq->scene().CreateObject("FriendProfile-Texture", friendReq);
  m.friendAppRequestWindowTemplate = friendReq;

  // A ribbon alone, with no cover, collider or close button.
  GameObject* splash = holder->scene().CreateObject("SplashTimeBanner", holder);
  ScreenBuilder::AddSprite(splash, "ribbon", "window_ribbon", 560, 140, {0, 0, 0}, 3);
  m.splashTimeBannerTemplate = splash;
  // The tutorial's banner: a tap on it sends it away.
  GameObject* target = holder->scene().CreateObject("StageTargetBanner", holder);
  GameObject* flash = ScreenBuilder::AddSprite(target, "SlicedSprite (whiteBg)", "window_panel",
                                               600, 170, {0, 0, 0}, 2);
  // Starts hidden. It has the ribbon's size of 600 by 170 and lies one depth below it.
  flash->SetActive(false);
  GameObject* ribbon =
      ScreenBuilder::AddSprite(target, "ribbon", "window_ribbon", 600, 170, {0, 0, 0}, 3);
  // The collider sits on the ribbon, next to the click script, and not on the banner's root.
  ribbon->AddComponent<platform::BoxCollider>();
  ribbon->AddComponent<StageTargetBannerClickScript>();
  // Body is used for its wrap and depth; its brown is then replaced by white with a shadow in the
  // colour of the window titles, because this text lies on a ribbon and not on a panel.
  auto* line = Body(target, "Label", "", 28, {0, 17, 0}, 470)->GetComponent<platform::Label>();
  line->color = {1, 1, 1, 1};
  line->effect = platform::Label::Effect::Shadow;
  line->effectColor = {0.45f, 0.05f, 0.2f, 1};
  line->effectDistance = {0.0f, 2.0f};
  m.stageTargetBannerTemplate = target;
}
