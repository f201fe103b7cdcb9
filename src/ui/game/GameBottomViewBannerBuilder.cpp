/*
 * Builds the bottom bar with its four prop buttons and pause button, and the templates for the
 * three bullets, then leaves the objects in the banner's refs for it and the board to use.
 * MakeProp puts together one button, and Template one bullet picture, to which Build adds the
 * matching script. The bar is left at its hidden height; ShowWindow brings it in later. Bullets
 * are kept apart from the bar, under a holder that is switched off.
 */
#include "ui/game/GameBottomViewBannerBuilder.h"

#include <string>

#include "pieces/BombPropBulletScript.h"
#include "pieces/ChuiPropBulletScript.h"
#include "pieces/TimePropBulletScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "ui/art/PropArt.h"
#include "ui/game/GameBottomViewBanner.h"
#include "ui/game/PauseButton.h"
#include "ui/game/PropItemScript.h"
#include "ui/views/ScreenBuilder.h"

using platform::GameObject;
using platform::Label;
using platform::Sprite;

namespace {

// Base of the bar's layers: the background has 200, the button faces 201, and the coin and price
// lie on top at 205.
constexpr int kBarDepth = 200;
// Bullets fly over the board and the banners.
constexpr int kBulletDepth = 320;
const platform::Color kCream{1.0f, 0.97f, 0.88f, 1.0f};
const platform::Color kBrown{0.32f, 0.16f, 0.05f, 1.0f};

// The index must be the banner's PROP_ number for the ref that takes the result, since the
// banner's Prop picks the ref by that number.
GameObject* MakeProp(GameObject* bar, int index, const char* picture, int price, float x) {
  GameObject* button = bar->scene().CreateObject("Prop" + std::to_string(index), bar);
  button->SetLocalPosition({x, 6, 0});
  ScreenBuilder::AddSprite(button, "Background", PropArt::BUTTON, 84, 84, {0, 0, 0}, kBarDepth + 1);
  for (const char* name : {"propLight1", "propLight2"}) {
    // The two lights enclose the icon at depth 203: the larger, 104 units, lies beneath it at 202
    // and the smaller, 92 units, above it at 204.
    const bool outer = std::string(name) == "propLight2";
    GameObject* light =
        ScreenBuilder::AddSprite(button, name, PropArt::LIGHT, outer ? 104 : 92, outer ? 104 : 92,
                                 {0, 0, -0.05f}, kBarDepth + (outer ? 2 : 4));
    // Both start fully transparent, so they stay unseen until their alpha is raised.
    light->GetComponent<Sprite>()->SetAlpha(0.0f);
  }
  ScreenBuilder::AddSprite(button, "Icon", picture, 60, 60, {0, 2, -0.1f}, kBarDepth + 3);
  // The price under the button, on a coin.
  ScreenBuilder::AddSprite(button, "Coin", PropArt::COIN, 20, 20, {-24, -46, -0.1f}, kBarDepth + 5);
  Label* label = ScreenBuilder::AddLabel(button, "Price", std::to_string(price), 20,
                                         {10, -46, -0.1f}, kBarDepth + 5)
                     ->GetComponent<Label>();
  label->color = kCream;
  label->effect = Label::Effect::Outline;
  label->effectColor = kBrown;
  label->effectDistance = {2.0f, 2.0f};
  // The box takes in the price as well as the picture: 110 high and centred at -6, it runs from
  // -61 to 49, and the coin's lower edge is at -56. With buttons 110 apart, a width of 96 leaves
  // 14 units between neighbours.
  auto* box = button->AddComponent<platform::BoxCollider>();
  box->size = {96, 110};
  box->center = {0, -6};
  button->AddComponent<PropItemScript>()->__index = index;
  return button;
}

// A bullet template: a unit square picture that the launcher scales.
GameObject* Template(GameObject* holder, const char* name, const char* picture,
                     platform::Pivot pivot) {
  GameObject* t = ScreenBuilder::AddSprite(holder, name, picture, 1, 1, {0, 0, 0}, kBulletDepth);
  t->GetComponent<Sprite>()->pivot = pivot;
  return t;
}

}  // namespace

GameObject* GameBottomViewBannerBuilder::Build(GameObject* screenRoot,
                                               GameBottomViewBanner& banner) {
  // The art is registered before the first sprite names one of its pictures.
  PropArt::Register();
  platform::Scene& scene = screenRoot->scene();
  GameObject* anchor = scene.CreateObject("BottomAnchor", screenRoot);
  anchor->SetLocalPosition({0, kAnchorY, 0});
  GameObject* bar = scene.CreateObject("GameBottomBanner", anchor);
  // The hidden height is read from the banner here, so a change to HIDE_POS_Y has to come before
  // Build to affect where the bar starts.
  bar->SetLocalPosition({0, static_cast<float>(banner.HIDE_POS_Y), -1});
  banner.bannerObj = bar;
  // Time bullets are made under the anchor, not the bar, so a sliding bar does not carry them
  // along.
  banner.parent = anchor;
  ScreenBuilder::AddSprite(bar, "Background", PropArt::BAR, 624, 124, {0, 0, 0}, kBarDepth);

  // The props stand 110 apart from -220 to 110, which leaves the right end of the bar to the pause
  // button at 240.
  banner.prop1Script = MakeProp(bar, GameBottomViewBanner::PROP_CHUI, PropArt::HAMMER,
                                GameBottomViewBanner::PROP_COINS_1, -220);
  banner.prop2Script = MakeProp(bar, GameBottomViewBanner::PROP_BRUSH, PropArt::BRUSH,
                                GameBottomViewBanner::PROP_COINS_2, -110);
  banner.prop3Script = MakeProp(bar, GameBottomViewBanner::PROP_BOMB, PropArt::BOMB,
                                GameBottomViewBanner::PROP_COINS_3, 0);
  banner.prop4Script = MakeProp(bar, GameBottomViewBanner::PROP_TIME, PropArt::TIME,
                                GameBottomViewBanner::PROP_COINS_4, 110);

  GameObject* pause = ScreenBuilder::AddSprite(bar, "PauseButton", PropArt::PAUSE, 76, 76,
                                               {240, 6, 0}, kBarDepth + 1);
  // The touch area is 90 against a picture of 76, 7 units more on each side.
  pause->AddComponent<platform::BoxCollider>()->size = {90, 90};
  pause->AddComponent<PauseButton>();

  GameObject* holder = scene.CreateObject("PropBulletTemplates", screenRoot);
  // Under an inactive parent the templates neither show nor run, yet can still be copied through
  // the banner's refs.
  holder->SetActive(false);
  // The hammer's handle ends at its origin, so a 45 degree swing brings the
  // head down onto the piece beside it.
  GameObject* chui =
      Template(holder, "chuiPropBullet", PropArt::HAMMER_SWING, platform::Pivot::BottomRight);
  chui->AddComponent<ChuiPropBulletScript>();
  banner.chuiBulletTemplate = chui;
  GameObject* bomb = Template(holder, "bombPropBullet", PropArt::BOMB, platform::Pivot::Center);
  bomb->AddComponent<BombPropBulletScript>();
  banner.bombBulletTemplate = bomb;
  GameObject* time = Template(holder, "timePropBullet", PropArt::TIME, platform::Pivot::Center);
  // The script belongs on the template: LaunchTimeBullet looks for it on the copy to write the
  // price into it.
  time->AddComponent<TimePropBulletScript>();
  banner.timeBulletTemplate = time;
  return bar;
}
