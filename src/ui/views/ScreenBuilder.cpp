/*
 * Builds the whole 2D interface as a tree of objects under one root and returns that root. Build
 * makes the camera and background first, then one holder for each view, which a local builder
 * fills, then the windows and the black mask, and last the UIManager, which is handed the views.
 * The builders share AddSprite, AddLabel and AddButton, which place an object by position and
 * depth; behaviours added on top give the buttons their actions. Panels that need parts of their
 * view get references to them as the parts are made.
 */
#include "ui/views/ScreenBuilder.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/DragPanel.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"
#include "sound/MusicManager.h"
#include "texts/LangManager.h"
#include "ui/art/MenuArt.h"
#include "ui/art/UiArt.h"
#include "ui/effects/ButtonScale.h"
#include "ui/effects/Decorations.h"
#include "ui/map/CornsLabel.h"
#include "ui/map/CurrentLifeAddTimeLabel.h"
#include "ui/map/CurrentLivesLabel.h"
#include "ui/map/HighScoreLabel.h"
#include "ui/map/HighScoreValueLabel.h"
#include "ui/map/MainView.h"
#include "ui/map/MapLayout.h"
#include "ui/map/MapPanel.h"
#include "ui/map/StageClickScript.h"
#include "ui/views/Backdrop.h"
#include "ui/views/BackgroundPanel.h"
#include "ui/views/BoostPanel.h"
#include "ui/views/ContinueBackButton.h"
#include "ui/views/MenuButtons.h"
#include "ui/views/MyUIRoot.h"
#include "ui/views/PlayButtonClickScript.h"
#include "ui/views/ScreenFit.h"
#include "ui/views/SplashView.h"
#include "ui/views/UIManager.h"
#include "ui/windows/FreeCoinsButtons.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/PauseWindow.h"
#include "ui/windows/ShopButtons.h"
#include "ui/windows/StageNextButton.h"
#include "ui/windows/StagePassHomeButtonScript.h"
#include "ui/windows/StagePassPanel.h"
#include "ui/windows/StageReplayButton.h"
#include "ui/windows/WindowTemplates.h"

using platform::GameObject;
using platform::Vec3;

namespace {

// Far above the 63 that the bars reach, the highest other depth set here, so the mask covers them
// all.
constexpr int kMaskDepth = 100000;
// The map's own pieces use depths 0 to 8, so the bars, from 59 up, stay in front while the map is
// dragged under them.
constexpr int kTopBarDepth = 60;
const platform::Color kWhite{1, 1, 1, 1};

// A soft drop shadow below the text, so it reads on any picture.
void Outline(GameObject* label, platform::Color colour = {0.35f, 0.12f, 0.3f, 1},
             float width = 2.5f) {
  // The object must already have a Label. The offset has no sideways part, so the shadow falls
  // straight along the vertical by the given width.
  auto* l = label->GetComponent<platform::Label>();
  l->effect = platform::Label::Effect::Shadow;
  l->effectColor = colour;
  l->effectDistance = {0.0f, width};
}

// Uses the button's Button component if it has one and adds one if not. The action is appended, so
// actions set earlier still run.
void OnClick(GameObject* button, std::function<void()> action) {
  auto* b = button->GetComponent<platform::Button>();
  if (b == nullptr) b = button->AddComponent<platform::Button>();
  b->onClick.push_back(std::move(action));
}

// A round icon button with its caption under it.
GameObject* RoundButton(GameObject* parent, const std::string& name, const std::string& icon,
                        const std::string& caption, Vec3 at, int depth, float size = 84) {
  // The caption is a child, so it moves and scales with the icon. Its centre lies 14 units below
  // the icon's lower edge: at -56 for the usual size of 84, at -52 for the bottom bar's 76. The
  // caller adds the behaviour that acts on a click.
  GameObject* b = ScreenBuilder::AddSprite(parent, name, icon, size, size, at, depth);
  b->AddComponent<platform::Button>()->useTint = true;
  b->AddComponent<UISpriteButtonScale>();
  GameObject* text =
      ScreenBuilder::AddLabel(b, "caption", caption, 22, {0, -size * 0.5f - 14, 0}, depth + 1);
  Outline(text, {0.1f, 0.15f, 0.35f, 0.8f}, 2.0f);
  return b;
}

// Lays the title out in layers: clouds at depth 0, the glow at 1, logo and gems at 2, the name at
// 3 and the buttons from 4. The object passed in becomes the SplashView.
void BuildTitle(GameObject* view) {
  view->AddComponent<SplashView>();
  // Two small clouds in the sky. They stay still: a title that never
  // settles would redraw, and keep a layer for it, all the time it shows.
  const Vec3 clouds[] = {{-210, 400, 0}, {200, 360, 0}};
  for (int i = 0; i < 2; ++i) {
    ScreenBuilder::AddSprite(view, "cloud" + std::to_string(i + 1), "title_cloud", 170, 90,
                             clouds[i], 0);
  }
  ScreenBuilder::AddSprite(view, "glow", "ui_glow", 760, 560, {0, 250, 0}, 1);
  ScreenBuilder::AddSprite(view, "logo", "title_logo", 540, 200, {0, 260, 0}, 2);
  GameObject* name = ScreenBuilder::AddLabel(view, "title", "Brimvale", 92, {0, 270, 0}, 3);
  auto* logo = name->GetComponent<platform::Label>();
  logo->effect = platform::Label::Effect::Outline;
  logo->effectColor = {0.45f, 0.1f, 0.35f, 1};
  logo->effectDistance = {3.0f, 3.0f};
  // A ring of gems under the logo.
  const Vec3 gems[] = {{-220, 60, 0}, {-110, 20, 0}, {0, 5, 0}, {110, 20, 0}, {220, 60, 0}};
  for (int i = 0; i < 5; ++i) {
    // The middle gem is larger, 120 against 96, and sits lowest, so the five form a shallow arc.
    ScreenBuilder::AddSprite(view, "gem" + std::to_string(i), "start_gem_" + std::to_string(i),
                             i == 2 ? 120.0f : 96.0f, i == 2 ? 120.0f : 96.0f, gems[i], 2);
  }
  GameObject* play = ScreenBuilder::AddButton(view, "PlayButton", "btn_green",
                                              ScreenBuilder::Text(LangManager::STR_ID_PLAY), 320,
                                              116, {0, -120, 0}, 4);
  play->AddComponent<ContinueBackButton>();
  play->AddComponent<UISpriteButtonScale>();
  // ContinueBackButton changes the view without a sound, so the click sound is added here as a
  // second action.
  OnClick(play, [] {
    if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
  });
  GameObject* fresh = ScreenBuilder::AddButton(view, "NewGameButton", "btn_orange",
                                               ScreenBuilder::Text(LangManager::STR_ID_NEW_GAME),
                                               260, 88, {0, -245, 0}, 4);
  // This script plays the click sound itself, so no extra action is added as for the play button;
  // adding one would sound it twice.
  fresh->AddComponent<PlayButtonClickScript>();
  fresh->AddComponent<UISpriteButtonScale>();
  // Options, boosts and about, in a row at the foot.
  RoundButton(view, "SettingButton", "icon_gear",
              ScreenBuilder::Text(LangManager::STR_ID_THE_OPTIONS), {-150, -365, 0}, 4)
      ->AddComponent<SettingButton>();
  // ChooseBoostButton notes the view it was clicked in, so the boost view's Back returns to the
  // title from here and to the map from the bottom bar.
  RoundButton(view, "BoostButton", "icon_boost", "Boosts", {0, -365, 0}, 4)
      ->AddComponent<ChooseBoostButton>();
  RoundButton(view, "AboutButton", "icon_info", ScreenBuilder::Text(LangManager::STR_ID_THE_ABOUT),
              {150, -365, 0}, 4)
      ->AddComponent<AboutButton>();
}

// Makes one stage's pad and button at the same spot. The pad belongs to the map content, not to
// the button, and lies one depth below the button's picture. The button object has no sprite of
// its own, only a collider and three children: picture, number and stars.
void BuildStageButton(GameObject* content, int stage) {
  const Vec3 at = MapLayout::StagePosition(stage);
  ScreenBuilder::AddSprite(content, "pad" + std::to_string(stage), "stage_pad", 70, 70, at, 3);
  GameObject* button = content->scene().CreateObject("Stage" + std::to_string(stage), content);
  button->SetLocalPosition(at);
  // The object has no sprite to measure, so its touch area is given outright, slightly smaller
  // than the 84-unit picture.
  button->AddComponent<platform::BoxCollider>()->size = {80, 80};
  ScreenBuilder::AddSprite(button, "stageBg", "StageOn", 84, 84, {0, 0, 0}, 4);
  GameObject* label =
      ScreenBuilder::AddLabel(button, "stageLabel", std::to_string(stage), 34, {0, 4, 0}, 5);
  label->GetComponent<platform::Label>()->color = kWhite;
  ScreenBuilder::AddSprite(button, "stageStars", "map_stars_0", 84, 32, {0, -50, 0}, 5);
  // Added once the three children are in place, so the script finds a complete button.
  button->AddComponent<StageClickScript>();
}

// Builds the scrolling map: a clipped, draggable panel holds one content object, and islands,
// stones, stages, signs and clouds are all placed in that object's coordinates. Depths order them
// from islands at 0 to clouds at 8.
void BuildMap(GameObject* mainView) {
  platform::Scene& scene = mainView->scene();
  GameObject* map = scene.CreateObject("MapPanel", mainView);
  map->AddComponent<platform::ClipPanel>();
  auto* drag = map->AddComponent<platform::DragPanel>();
  drag->movement = platform::DragPanel::Movement::Unrestricted;
  // The same four limits bound the drag and size the catcher below, so the two must change
  // together.
  drag->contentBounds = {MapPanel::MAP_X_MIN, MapPanel::MAP_Y_MIN, MapPanel::MAP_X_MAX,
                         MapPanel::MAP_Y_MAX};
  GameObject* content = scene.CreateObject("AAATempO", map);
  // The whole map catches drags that start between the stages.
  auto* catcher = content->AddComponent<platform::BoxCollider>();
  // The centre is the midpoint of the limits, since they need not lie evenly around zero: limits
  // of -300 and 900 would give a centre of 300 and a size of 1200.
  catcher->center = {(MapPanel::MAP_X_MIN + MapPanel::MAP_X_MAX) / 2,
                     (MapPanel::MAP_Y_MIN + MapPanel::MAP_Y_MAX) / 2};
  catcher->size = {MapPanel::MAP_X_MAX - MapPanel::MAP_X_MIN,
                   MapPanel::MAP_Y_MAX - MapPanel::MAP_Y_MIN};

  // Rounds up, so a last chapter that is not full still gets its island and sign: 95 stages at 10
  // to a chapter would make 10 chapters, not 9.
  const int chapters =
      (MapPanel::STAGE_NUM + MapLayout::STAGES_PER_CHAPTER - 1) / MapLayout::STAGES_PER_CHAPTER;
  // Chapters count from 0 here, while object names and signs count from 1.
  for (int c = 0; c < chapters; ++c) {
    const Vec3 centre = MapLayout::IslandCentre(c);
    // The picture changes every second island and starts over after eight: c = 0 and 1 use 1, c =
    // 2 and 3 use 2, c = 6 and 7 use 4, and c = 8 uses 1 again.
    ScreenBuilder::AddSprite(content, "island" + std::to_string(c + 1),
                             "map_island_" + std::to_string(c / 2 % 4 + 1), 590, 550, centre, 0);
  }
  // Stepping stones between the stages, across the islands and the water.
  for (int n = 1; n < MapPanel::STAGE_NUM; ++n) {
    const Vec3 a = MapLayout::StagePosition(n), b = MapLayout::StagePosition(n + 1);
    const float len = (b - a).Length();
    // Spaces the stones about 34 units apart. A gap of 170 gives 5 parts and so 4 stones, at 0.2,
    // 0.4, 0.6 and 0.8 of the way. Both ends are left out, since the stage pads are there, and a
    // gap under 68 gets no stone.
    const int dots = std::max(1, static_cast<int>(len / 34.0f));
    for (int k = 1; k < dots; ++k) {
      const Vec3 p = Vec3::Lerp(a, b, static_cast<float>(k) / dots);
      ScreenBuilder::AddSprite(content, "dot", "map_dot", 18, 18, p, 1);
    }
  }
  for (int n = 1; n <= MapPanel::STAGE_NUM; ++n) BuildStageButton(content, n);
  // A sign at the start of every chapter.
  for (int c = 0; c < chapters; ++c) {
    // Signs use depths 6 and 7: over the stage buttons, which end at 5, and under the clouds at 8.
    const Vec3 at = MapLayout::SignPosition(c);
    GameObject* sign = ScreenBuilder::AddSprite(content, "ChapterSign" + std::to_string(c + 1),
                                                "map_sign", 130, 84, at, 6);
    GameObject* text =
        ScreenBuilder::AddLabel(sign, "ChapterLabel", std::to_string(c + 1), 26, {0, 12, 0}, 7);
    text->GetComponent<platform::Label>()->color = kWhite;
    Outline(text, {0.35f, 0.2f, 0.05f, 1}, 2.0f);
  }

  // Clouds over the chapters not reached yet; cloud 20 hides what is to come.
  GameObject* musk = scene.CreateObject("map-Musk", content);
  for (int n = 1; n <= MapPanel::CLOUD_COUNT; ++n) {
    // Each pair covers the two islands after the stage that clears it.
    int chapter = 39;
    if (n < MapPanel::CLOUD_COUNT) {
      // The stage is capped at the last one, so a cloud near the end still gets a chapter that
      // exists before the pairing step. In a pair, the odd cloud takes the chapter of that stage
      // and the even one the chapter after it.
      chapter = MapLayout::Chapter(std::min(MapPanel::STAGE_NUM, MapPanel::CloudHiddenFrom(n) + 1));
      if (n % 2 == 0) ++chapter;
    }
    // Wider than an island, 660 against 590, and raised 20 units. Depth 8 puts the cloud over the
    // island's stages and sign.
    const Vec3 at = MapLayout::IslandCentre(chapter) + Vec3{0, 20, 0};
    GameObject* cloud = ScreenBuilder::AddSprite(musk, "muskCloud" + std::to_string(n),
                                                 "map_cloud" + std::to_string(n), 660, 440, at, 8);
    (void)cloud;
  }
  scene.CreateObject("Player-Obj", content);
  // The MapPanel goes on the object that holds the drag and clip components, after the content,
  // the clouds and the player's object have been made.
  map->AddComponent<MapPanel>()->stageNum = MapPanel::STAGE_NUM;
}

// Builds the coin and life counters and the way back. The main view's object must already have its
// MainView, because the finished bar is handed to it on the last line.
void BuildTopBar(GameObject* mainView) {
  GameObject* top = mainView->scene().CreateObject("TopObjs", mainView);
  // A soft band across the whole screen behind the counters.
  GameObject* band =
      ScreenBuilder::AddSprite(top, "band", "ui_capsule", 1, 1, {0, 0, 0}, kTopBarDepth - 1);
  // The sprite itself is 1 by 1 and the object's scale gives it its size, so the band can be
  // widened by scale alone without touching children; it has none.
  band->SetLocalScale({640, 76, 1});
  band->GetComponent<platform::Sprite>()->color = {1, 1, 1, 0.5f};
  band->AddComponent<SpriteWidthAutoFill>();

  ScreenBuilder::AddSprite(top, "coinsBg", "ui_capsule", 170, 56, {-200, 0, 0}, kTopBarDepth);
  ScreenBuilder::AddSprite(top, "coinsIcon", "icon_coin", 60, 60, {-275, 0, 0}, kTopBarDepth + 1);
  GameObject* coins =
      ScreenBuilder::AddLabel(top, "coins", "0", 28, {-195, 0, 0}, kTopBarDepth + 1);
  coins->AddComponent<CornsLabel>();
  GameObject* buyCoins = ScreenBuilder::AddSprite(top, "BuyCoinsButton", "icon_plus", 44, 44,
                                                  {-118, 0, 0}, kTopBarDepth + 2);
  // This button has a collider and its own behaviour but no Button component, unlike the life
  // button below.
  buyCoins->AddComponent<platform::BoxCollider>();
  buyCoins->AddComponent<PurchaseCoinsButton>();
  ScreenBuilder::AddSprite(buyCoins, "Sprite (purchaseButton)", "icon_plus", 40, 40, {0, 0, 0},
                           kTopBarDepth + 3);
  // The outer sprite is made fully transparent, so only the child's 40-unit plus is seen while the
  // 44-unit object keeps the touch area. Without this the plus would be drawn twice.
  buyCoins->GetComponent<platform::Sprite>()->color = {1, 1, 1, 0};

  ScreenBuilder::AddSprite(top, "livesBg", "ui_capsule", 190, 56, {22, 0, 0}, kTopBarDepth);
  ScreenBuilder::AddSprite(top, "livesIcon", "icon_heart", 56, 52, {-58, 0, 0}, kTopBarDepth + 1);
  GameObject* lives = ScreenBuilder::AddLabel(top, "lives", "5", 28, {-26, 0, 0}, kTopBarDepth + 1);
  lives->AddComponent<CurrentLivesLabel>();
  // The countdown to the next life.
  GameObject* refill =
      ScreenBuilder::AddLabel(top, "lifeTime", "Full", 22, {40, 0, 0}, kTopBarDepth + 1);
  refill->AddComponent<CurrentLifeAddTimeLabel>();
  GameObject* buyLife = ScreenBuilder::AddSprite(top, "BuyLifeButton", "icon_plus", 44, 44,
                                                 {115, 0, 0}, kTopBarDepth + 2);
  buyLife->AddComponent<platform::Button>()->useTint = true;
  buyLife->AddComponent<PurchaseLifeButto>();

  GameObject* back = ScreenBuilder::AddButton(top, "BackButton", "btn_blue",
                                              ScreenBuilder::Text(LangManager::STR_ID_BACK), 120,
                                              60, {245, 0, 0}, kTopBarDepth);
  // AddButton has already added a Button, so this only appends the action: the click sound, then
  // the title. Either part is skipped when its manager is absent.
  OnClick(back, [] {
    if (MusicManager* music = MusicManager::GetInstance()) music->PlayButtonClickSound();
    if (UIManager* ui = UIManager::GetInstance()) ui->ShowView(UIManager::VIEW_SPLASH);
  });
  // MainView keeps the bar so that it can place it again when the screen's size changes.
  mainView->GetComponent<MainView>()->topObjs = top;
}

// Settings, boosts, free coins and the shop, pinned to the foot of the map.
void BuildBottomBar(GameObject* mainView) {
  // Objects below are placed relative to this bar, which ScreenEdgePin holds near the lower edge,
  // so their positions stay valid at any screen shape.
  GameObject* bar = mainView->scene().CreateObject("BottomObjs", mainView);
  bar->AddComponent<ScreenEdgePin>(ScreenEdgePin::Edge::Bottom, 70.0f);
  GameObject* band =
      ScreenBuilder::AddSprite(bar, "band", "ui_capsule", 1, 1, {0, -10, 0}, kTopBarDepth - 1);
  band->SetLocalScale({640, 140, 1});
  band->GetComponent<platform::Sprite>()->color = {1, 1, 1, 0.5f};
  band->AddComponent<SpriteWidthAutoFill>();
  // The four buttons stand 150 units apart, from -225 to 225, at 76 units instead of the title's
  // 84. Setting and boost buttons do the same as those on the title.
  RoundButton(bar, "SettingButton", "icon_gear",
              ScreenBuilder::Text(LangManager::STR_ID_THE_OPTIONS), {-225, 10, 0}, kTopBarDepth, 76)
      ->AddComponent<SettingButton>();
  RoundButton(bar, "BoostButton", "icon_boost", "Boosts", {-75, 10, 0}, kTopBarDepth, 76)
      ->AddComponent<BoostViewButton>();
  RoundButton(bar, "FreeCoinsButton", "icon_video", "Free Coins", {75, 10, 0}, kTopBarDepth, 76)
      ->AddComponent<FreeCoinsButtonClickScript>();
  GameObject* shop = RoundButton(bar, "StoreButton", "icon_coin",
                                 ScreenBuilder::Text(LangManager::STR_ID_GET_CORNS), {225, 10, 0},
                                 kTopBarDepth, 76);
  shop->AddComponent<StoreButtonClickScript>();
}

// Builds the about page on one panel: the name, the best player and score, the rolling credits, a
// frame rate label and the way back. Labels at depth 3 lie over the panel at 2.
void BuildAbout(GameObject* view) {
  const platform::Color ink{0.4f, 0.25f, 0.15f, 1};
  ScreenBuilder::AddSprite(view, "panel", "window_panel", 560, 760, {0, 0, 0}, 2);
  GameObject* title = ScreenBuilder::AddLabel(view, "title", "Brimvale", 60, {0, 300, 0}, 3);
  title->GetComponent<platform::Label>()->color = {0.55f, 0.25f, 0.1f, 1};
  GameObject* by = ScreenBuilder::AddLabel(
      view, "by", ScreenBuilder::Text(LangManager::STR_ID_HOLLIN), 30, {0, 235, 0}, 3, false);
  by->GetComponent<platform::Label>()->color = ink;

  // The player's best: name and score.
  GameObject* best = ScreenBuilder::AddLabel(
      view, "bestTitle", ScreenBuilder::Text(LangManager::STR_ID_THE_CHARTS), 30, {0, 170, 0}, 3);
  best->GetComponent<platform::Label>()->color = {0.85f, 0.3f, 0.4f, 1};
  // Starts empty and is left to HighScoreLabel, as the value beside it is to HighScoreValueLabel.
  GameObject* who = ScreenBuilder::AddLabel(view, "HighScoreName", "", 28, {-80, 120, 0}, 3, false);
  who->GetComponent<platform::Label>()->color = ink;
  who->AddComponent<HighScoreLabel>();
  GameObject* value = ScreenBuilder::AddLabel(view, "HighScoreValue", "0", 30, {120, 120, 0}, 3);
  value->GetComponent<platform::Label>()->color = ink;
  value->AddComponent<HighScoreValueLabel>();

  // Credits rolling up through a window that stays in place.
  GameObject* window = view->scene().CreateObject("CreditsPanel", view);
  // The clip belongs to this window and the text is its child, so the text can move while the
  // visible area, 460 by 250, stays still.
  window->SetLocalPosition({0, -60, 0});
  auto* clip = window->AddComponent<platform::ClipPanel>();
  clip->clipRange = {0, 0, 460, 250};
  // Headings and names come from the language texts; the music credit and the thanks are fixed, so
  // they read the same in every language.
  const std::string credits = ScreenBuilder::Text(LangManager::STR_ID_DEVELOPER) + "\n" +
                              ScreenBuilder::Text(LangManager::STR_ID_HOLLIN) + "\n\n" +
                              ScreenBuilder::Text(LangManager::STR_ID_TESTER) + "\n" +
                              ScreenBuilder::Text(LangManager::STR_ID_HOLLIN) + "\n\n" +
                              "Music and sounds\n" + "made by the game itself\n\n" +
                              "Thank you for playing!";
  // The roll starts with its first lines in the window and stops with its
  // last in the middle of it.
  GameObject* text =
      ScreenBuilder::AddLabel(window, "Credits", credits, 26, {0, -190, 0}, 3, false);
  text->GetComponent<platform::Label>()->color = ink;
  // Narrower than the 460-unit window, so the wrapped lines are not cut at the sides.
  text->GetComponent<platform::Label>()->width = 440;
  auto* scroll = text->AddComponent<AutoScrollLabel>();
  scroll->scrollSpeed = 30.0f;
  scroll->scrollYLevel = 260.0f;
  // The roll is on from the start; AboutButton restarts it from the top whenever the page is
  // opened, so a reader doesn't come in halfway.
  scroll->scrolling = true;

  GameObject* fps = ScreenBuilder::AddLabel(view, "fps", "", 18, {200, -330, 0}, 3, false);
  fps->GetComponent<platform::Label>()->color = {0.55f, 0.45f, 0.35f, 1};
  fps->AddComponent<FpsDisplayOnLabel>();

  GameObject* back = ScreenBuilder::AddButton(view, "AboutBackButton", "btn_green",
                                              ScreenBuilder::Text(LangManager::STR_ID_BACK), 240,
                                              90, {0, -260, 0}, 3);
  back->AddComponent<AboutBackButton>();
}

// The boost choice: four switches with their prices and the total.
void BuildBoost(GameObject* view) {
  // The dark ink is for texts on the light rows; the ribbon's title keeps its own colour and gets
  // a shadow.
  const platform::Color ink{0.42f, 0.22f, 0.1f, 1};
  ScreenBuilder::AddSprite(view, "panel", "window_panel", 560, 760, {0, 0, 0}, 2);
  GameObject* ribbon =
      ScreenBuilder::AddSprite(view, "ribbon", "window_ribbon", 480, 110, {0, 360, 0}, 3);
  GameObject* title = ScreenBuilder::AddLabel(ribbon, "title", "Boosts", 42, {0, 12, 0}, 4);
  Outline(title, {0.45f, 0.05f, 0.2f, 1}, 3.0f);
  // The panel is added before the rows because its prices are printed on them and its switch
  // references are filled in as they are made. Changing a price in BoostPanel thus changes the row
  // and the total alike.
  auto* panel = view->AddComponent<BoostPanel>();
  const char* names[4] = {"Double score", "+10 seconds", "Brush", "Bomb"};
  const int prices[4] = {panel->price1, panel->price2, panel->price3, panel->price4};
  // Pointers to the panel's references let the loop fill them by index. Names, prices and switches
  // must keep the same order, which is also the order of NotifySwitchClick's cases.
  platform::Ref<platform::Sprite>* switches[4] = {&panel->switch1, &panel->switch2, &panel->switch3,
                                                  &panel->switch4};
  for (int k = 0; k < 4; ++k) {
    // The rows step down by 120: 220, 100, -20 and -140. At 104 high, they leave gaps of 16.
    const float y = 220.0f - 120.0f * k;
    GameObject* row = ScreenBuilder::AddSprite(view, "Boost" + std::to_string(k + 1), "ui_row", 480,
                                               104, {0, y, 0}, 3);
    ScreenBuilder::AddSprite(row, "icon", "boost_" + std::to_string(k + 1), 80, 80, {-180, 0, 0},
                             4);
    GameObject* name = ScreenBuilder::AddLabel(row, "name", names[k], 26, {-40, 16, 0}, 4);
    name->GetComponent<platform::Label>()->color = ink;
    ScreenBuilder::AddSprite(row, "coin", "icon_coin", 32, 32, {-90, -22, 0}, 4);
    GameObject* price =
        ScreenBuilder::AddLabel(row, "price", std::to_string(prices[k]), 24, {-45, -22, 0}, 4);
    price->GetComponent<platform::Label>()->color = ink;
    // Shown as on, which matches the panel's flags, all true at first.
    GameObject* sw = ScreenBuilder::AddSprite(row, "Switch", "switchOn", 110, 56, {160, 0, 0}, 4);
    sw->AddComponent<platform::Button>();
    // The panel counts switches from 1 and ignores 0, so the loop's index is raised by one: the
    // bomb, k = 3, reports 4.
    sw->AddComponent<SwitchClick>()->index = k + 1;
    *switches[k] = sw->GetComponent<platform::Sprite>();
  }
  GameObject* total = ScreenBuilder::AddLabel(view, "totalCaption", "Total", 30, {-70, -250, 0}, 3);
  total->GetComponent<platform::Label>()->color = ink;
  ScreenBuilder::AddSprite(view, "totalCoin", "icon_coin", 40, 40, {10, -250, 0}, 3);
  // The 0 stands until the panel next redraws its switches; with all four on, that writes 700.
  GameObject* sum = ScreenBuilder::AddLabel(view, "TotalPrice", "0", 32, {75, -250, 0}, 3);
  sum->GetComponent<platform::Label>()->color = ink;
  panel->totalPriceLabel = sum->GetComponent<platform::Label>();
  ScreenBuilder::AddButton(view, "BoostBackButton", "btn_green",
                           ScreenBuilder::Text(LangManager::STR_ID_BACK), 240, 90, {0, -330, 0}, 3)
      ->AddComponent<BoostBackButton>();
}

// The stage-pass view: score, best score, stars and the ways on.
void BuildStagePass(GameObject* view) {
  // A cover far larger than the design area dims what lies behind at 55 percent black. Everything
  // else in this view uses depths from 21 up, so it stays bright.
  ScreenBuilder::AddSprite(view, "cover", "ui_black", 4000, 4000, {0, 0, 0}, 20)
      ->GetComponent<platform::Sprite>()
      ->color = {0, 0, 0, 0.55f};
  ScreenBuilder::AddSprite(view, "panel", "window_panel", 560, 700, {0, -10, 0}, 21);
  GameObject* ribbon =
      ScreenBuilder::AddSprite(view, "ribbon", "window_ribbon", 480, 110, {0, 330, 0}, 22);
  GameObject* title = ScreenBuilder::AddLabel(
      ribbon, "title", ScreenBuilder::Text(LangManager::STR_ID_WIN), 42, {0, 12, 0}, 23);
  Outline(title, {0.45f, 0.05f, 0.2f, 1}, 3.0f);
  // Only the three stars, the two score labels and the record badge are handed to this panel; the
  // ribbon, icon and buttons need no updating by it.
  auto* panel = view->AddComponent<StagePassPanel>();
  // The middle star is 30 units higher and larger, 150 against 124.
  const Vec3 stars[3] = {{-150, 175, 0}, {0, 205, 0}, {150, 175, 0}};
  platform::Ref<platform::Sprite>* slots[3] = {&panel->_star1, &panel->_star2, &panel->_star3};
  for (int k = 0; k < 3; ++k) {
    GameObject* star =
        ScreenBuilder::AddSprite(view, "star" + std::to_string(k + 1), "star",
                                 k == 1 ? 150.0f : 124.0f, k == 1 ? 150.0f : 124.0f, stars[k], 24);
    *slots[k] = star->GetComponent<platform::Sprite>();
  }
  const platform::Color ink{0.42f, 0.22f, 0.1f, 1};
  GameObject* score = ScreenBuilder::AddLabel(view, "score", "0", 64, {0, 55, 0}, 24);
  score->GetComponent<platform::Label>()->color = {0.9f, 0.35f, 0.45f, 1};
  panel->_stageScoreLabel = score->GetComponent<platform::Label>();
  GameObject* bestIcon =
      ScreenBuilder::AddSprite(view, "bestIcon", "star", 40, 40, {-90, -20, 0}, 24);
  (void)bestIcon;
  GameObject* best = ScreenBuilder::AddLabel(view, "best", "0", 34, {10, -20, 0}, 24, false);
  best->GetComponent<platform::Label>()->color = ink;
  panel->_highScoreLabel = best->GetComponent<platform::Label>();
  GameObject* record =
      ScreenBuilder::AddSprite(view, "newRecord", "star", 84, 84, {165, 60, 0}, 25);
  record->SetLocalEulerAngles({0, 0, -15});
  panel->_newRecordSprite = record->GetComponent<platform::Sprite>();
  // The three ways on have separate behaviours, so each can be changed without touching the panel.
  ScreenBuilder::AddButton(view, "Next", "btn_green",
                           ScreenBuilder::Text(LangManager::STR_ID_NEXT_LEVEL), 360, 100,
                           {0, -130, 0}, 24)
      ->AddComponent<StageNextButton>();
  ScreenBuilder::AddButton(view, "Replay", "btn_orange",
                           ScreenBuilder::Text(LangManager::STR_ID_PLAY_AGAIN), 220, 84,
                           {-120, -250, 0}, 24)
      ->AddComponent<StageReplayButton>();
  ScreenBuilder::AddButton(view, "Home", "btn_blue",
                           ScreenBuilder::Text(LangManager::STR_ID_BACK_MAIN_MENU), 220, 84,
                           {120, -250, 0}, 24)
      ->AddComponent<StagePassHomeButtonScript>();
}

// A tall gradient, stretched over the camera's view.
std::shared_ptr<const platform::Image> BackdropImage() {
  // Makes the picture in memory, with no image file. Each row has a single colour, so two columns
  // are enough however wide it is stretched; the 2 x 128 pixels of four bytes take 1024 bytes.
  auto image = std::make_shared<platform::Image>();
  image->width = 2;
  image->height = 128;
  image->rgba.resize(static_cast<std::size_t>(image->width) * image->height * 4);
  for (int y = 0; y < image->height; ++y) {
    // Dividing by height - 1 makes t run from 0 to exactly 1, so both end colours are reached: row
    // 0 is (20, 60, 110) and row 127 is (8, 25, 55). Row 64 has t = 0.504 and, with fractions cut
    // off, becomes (13, 42, 82). No channel leaves the range of a byte.
    const float t = static_cast<float>(y) / static_cast<float>(image->height - 1);
    const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(20 - 12 * t),
                                 static_cast<std::uint8_t>(60 - 35 * t),
                                 static_cast<std::uint8_t>(110 - 55 * t)};
    for (int x = 0; x < image->width; ++x) {
      // Pixels lie row by row, four bytes each: y = 3, x = 1 starts at byte (3 * 2 + 1) * 4 = 28.
      std::uint8_t* p = &image->rgba[(static_cast<std::size_t>(y) * image->width + x) * 4];
      p[0] = rgb[0];
      p[1] = rgb[1];
      p[2] = rgb[2];
      p[3] = 255;
    }
  }
  return image;
}

}  // namespace

// The text is fetched when an object is built and then stored in its label, so a later change of
// language does not reach labels already made. The LangManager must exist by then.
std::string ScreenBuilder::Text(int id) { return LangManager::GetInstance()->GetString(id); }

// The base of nearly everything drawn here. The object is created in its parent's scene, so the
// parent must not be null, and the position is relative to that parent. No collider or button is
// added; callers add what should react to clicks.
GameObject* ScreenBuilder::AddSprite(GameObject* parent, const std::string& name,
                                     const std::string& sprite, float w, float h, Vec3 at,
                                     int depth) {
  GameObject* o = parent->scene().CreateObject(name, parent);
  o->SetLocalPosition(at);
  o->SetDepth(depth);
  auto* s = o->AddComponent<platform::Sprite>();
  s->spriteName = sprite;
  s->width = w;
  s->height = h;
  return o;
}

GameObject* ScreenBuilder::AddLabel(GameObject* parent, const std::string& name,
                                    const std::string& text, float size, Vec3 at, int depth,
                                    bool bold) {
  GameObject* o = parent->scene().CreateObject(name, parent);
  o->SetLocalPosition(at);
  o->SetDepth(depth);
  auto* l = o->AddComponent<platform::Label>();
  l->text = text;
  l->fontSize = size;
  // The weight is chosen by font name, so both fonts have to be available under these names.
  l->fontName = bold ? "DejaVu Sans Bold" : "DejaVu Sans";
  return o;
}

GameObject* ScreenBuilder::AddButton(GameObject* parent, const std::string& name,
                                     const std::string& sprite, const std::string& text, float w,
                                     float h, Vec3 at, int depth) {
  // The button is its own sprite, and the caption a child one depth above it. The object returned
  // is the sprite's, so the caller can add its behaviour there.
  GameObject* o = AddSprite(parent, name, sprite, w, h, at, depth);
  auto* button = o->AddComponent<platform::Button>();
  button->useTint = true;
  if (!text.empty()) {
    // Bold glyphs run about 0.62 of their height wide; long texts shrink to fit.
    const float fit =
        w * 0.82f / (0.62f * static_cast<float>(std::max<std::size_t>(1, text.size())));
    // The size is 0.4 of the height unless the text would pass 82 percent of the width. On a 320 x
    // 116 button, four characters could be 105.8 but get 46.4; on a 220 x 84 one, sixteen get 18.2
    // instead of 33.6. An empty text makes no label at all.
    GameObject* label =
        AddLabel(o, "text", text, std::min(h * 0.4f, fit), {0, h * 0.04f, 0}, depth + 1);
    Outline(label, {0.1f, 0.1f, 0.1f, 0.45f}, 3.0f);
  }
  return o;
}

GameObject* ScreenBuilder::Build(platform::Scene& scene) {
  // Both sets of pictures are registered before any object refers to them by sprite name.
  UiArt::Register();
  MenuArt::Register();

  // The names matter: MyUIRoot looks for a child called "Camera" when it starts, so the camera is
  // made under this root before the behaviour is added.
  GameObject* root = scene.CreateObject("UI2DRoot");
  GameObject* camera = scene.CreateObject("Camera", root);
  camera->AddComponent<platform::Camera>();
  // Deep water behind everything, to the screen's very edges.
  camera->AddComponent<Backdrop>()->image = BackdropImage();
  root->AddComponent<MyUIRoot>();

  // Depth -100 keeps it behind the views. Its 1 x 1 size is only a start; BackgroundPanel has the
  // task of filling the screen.
  GameObject* bg = AddSprite(root, "BackgroundPanel", "ui_backdrop", 1, 1, {0, 0, 8}, -100);
  bg->AddComponent<BackgroundPanel>();

  GameObject* views = scene.CreateObject("Views", root);
  GameObject* splash = scene.CreateObject("SplashView", views);
  BuildTitle(splash);
  GameObject* main = scene.CreateObject("MainView", views);
  // Must come before BuildTopBar, which fetches this component and stores the bar in it without a
  // check.
  main->AddComponent<MainView>();
  BuildMap(main);
  BuildTopBar(main);
  BuildBottomBar(main);
  // The game's view gets no children here; it exists so that the UIManager has an object for that
  // state.
  GameObject* game = scene.CreateObject("GameView", views);
  GameObject* about = scene.CreateObject("AboutView", views);
  BuildAbout(about);
  GameObject* pass = scene.CreateObject("StagePassView", views);
  BuildStagePass(pass);
  GameObject* boost = scene.CreateObject("BoostView", views);
  BuildBoost(boost);

  GameObject* windows = scene.CreateObject("MessageWindow", root);
  auto* mw = windows->AddComponent<MessageWindow>();
  GameObject* templates = scene.CreateObject("WindowTemplates", root);
  // Switched off before it is filled, so the templates are never shown themselves while they are
  // being built.
  templates->SetActive(false);
  // Takes the MessageWindow as well as the holder, so that component has to exist first.
  WindowTemplates::Build(templates, *mw);
  PauseWindow::Build(root);

  // Starts fully opaque and covers the screen until it is changed through the UIManager's
  // _cameraMask.
  GameObject* mask = AddSprite(root, "CameraMask", "ui_black", 4000, 4000, {0, 0, -30}, kMaskDepth);
  mask->GetComponent<platform::Sprite>()->color = {0, 0, 0, 1};

  GameObject* manager = scene.CreateObject("UIManager", root);
  auto* ui = manager->AddComponent<UIManager>();
  // The manager comes last because it needs all six views and the mask. Build leaves the views
  // themselves active; which one shows is the manager's business. A new view has to be both
  // created under "Views" and handed over here.
  ui->_splashView = splash;
  ui->_mainView = main;
  ui->_gameView = game;
  ui->_aboutView = about;
  ui->_stagePassView = pass;
  ui->_boostView = boost;
  ui->_cameraMask = mask;
  return root;
}
