/*
 * Adds the online services to a scene: first their managers, later their pieces of an interface
 * that already exists. Build registers the drawn art, then finds its places by object name and
 * skips the ones that are missing. Small builder functions create sprites and labels and hand
 * their widgets to the service components, which receive them as plain pointers. The avatars, the
 * panel and the window contents are made whether or not the social features are set up; the
 * title's connect button and the map's share button depend on that setting. AddManagers has to
 * create the social library before the data server manager.
 */
#include "app/ServicesScene.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/services/DeviceLoginSocial.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"
#include "app/StoreScene.h"
#include "services/CloseDailyShareButton.h"
#include "services/DailyShareButton.h"
#include "services/DataServerManager.h"
#include "services/FacebookConnectButton.h"
#include "services/FacebookPlayer.h"
#include "services/FacebookPlayerRingEffect.h"
#include "services/FireBaseManager.h"
#include "services/FriendIconItemScript.h"
#include "services/GameCenterConnection.h"
#include "services/ServiceAddresses.h"
#include "services/ShareButtonClickScript.h"
#include "services/ShareManager.h"
#include "services/UserProfileImageManager.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/views/ScreenBuilder.h"
#include "ui/windows/FreeContinueIconObj.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/PauseButtons.h"

using platform::GameObject;
using platform::ProceduralArt;
using platform::Vec3;

namespace {

// The player's avatar takes depths 49 to 52 around this value and a friend's takes 47 to 50, so
// each of the player's parts lies two above the friend's matching part. A change to one set of
// offsets has to keep the other in mind.
constexpr int kAvatarDepth = 50;
const platform::Color kInk{0.42f, 0.22f, 0.1f, 1};

void DrawDefaultAvatar(cairo_t* cr, int w, int h, std::string_view) {
  const double r = std::min(w, h) * 0.46;
  ProceduralArt::Circle(cr, w / 2.0, h / 2.0, r);
  ProceduralArt::SetColour(cr, {0.96, 0.93, 0.86, 1});
  // Preserving the path lets the stroke below outline the same circle; a plain fill would consume
  // it.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(1.5, r * 0.12));
  ProceduralArt::SetColour(cr, {0.23, 0.35, 0.6, 1});
  cairo_stroke(cr);
  // A head and shoulders.
  ProceduralArt::Circle(cr, w / 2.0, h * 0.4, r * 0.34);
  ProceduralArt::SetColour(cr, {0.35, 0.47, 0.72, 1});
  cairo_fill(cr);
  // The shoulders are the upper half of a circle centred near the bottom edge, which would spill
  // over the rim. The clip at 92% of the radius holds them inside the outline, and the restore
  // lifts the clip again for whatever is drawn next.
  cairo_save(cr);
  ProceduralArt::Circle(cr, w / 2.0, h / 2.0, r * 0.92);
  cairo_clip(cr);
  cairo_arc(cr, w / 2.0, h * 0.95, r * 0.62, 3.14159265, 2 * 3.14159265);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawRing(cairo_t* cr, int w, int h, std::string_view) {
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_scale(cr, w / 2.0 * 0.9, h / 2.0 * 0.9);
  cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265);
  // The scale is undone before stroking. The ellipse is already in the path, and the pen would
  // otherwise be stretched with it and give a line of uneven width. At 96 by 44 the radii are 43.2
  // and 19.8 and the line is 5.28 wide all round.
  cairo_restore(cr);
  cairo_set_line_width(cr, std::max(2.0, h * 0.12));
  ProceduralArt::SetColour(cr, {1, 0.93, 0.45, 1});
  cairo_stroke(cr);
}

void RegisterArt() {
  ProceduralArt::Register("fb_avatar_default", DrawDefaultAvatar);
  ProceduralArt::Register("fb_ring", DrawRing);
}

// An empty texture draws nothing; alpha is how it shows a picture once set.
GameObject* AddTexture(GameObject* parent, const std::string& name, float size, int depth,
                       float alpha) {
  GameObject* o = parent->scene().CreateObject(name, parent);
  o->SetDepth(depth);
  auto* t = o->AddComponent<platform::Texture>();
  t->width = size;
  t->height = size;
  t->SetAlpha(alpha);
  return o;
}

GameObject* AddShadowedLabel(GameObject* parent, const std::string& name, const std::string& text,
                             float size, Vec3 at, int depth) {
  GameObject* o = ScreenBuilder::AddLabel(parent, name, text, size, at, depth);
  auto* l = o->GetComponent<platform::Label>();
  l->effect = platform::Label::Effect::Shadow;
  l->effectColor = {0.1f, 0.1f, 0.2f, 0.7f};
  l->effectDistance = {0.0f, 2.0f};
  return o;
}

// The player's avatar on "Player-Obj" of the map content.
void BuildPlayerAvatar(GameObject* content) {
  // An existing object is reused, so the avatar joins whatever the map content already keeps
  // there; otherwise an empty one is made.
  GameObject* obj = content->FindChild("Player-Obj");
  if (obj == nullptr) obj = content->scene().CreateObject("Player-Obj", content);
  GameObject* ring =
      ScreenBuilder::AddSprite(obj, "Ring", "fb_ring", 96, 44, {0, -34, 0}, kAvatarDepth - 1);
  ring->AddComponent<FacebookPlayerRingEffect>();
  GameObject* icon = ScreenBuilder::AddSprite(obj, "DefaultIcon", "fb_avatar_default", 64, 64,
                                              {0, 0, 0}, kAvatarDepth);
  // The picture lies one depth above the default icon and starts with alpha 0, unlike the friends'
  // pictures, which start at 1.
  GameObject* picture = AddTexture(obj, "Texture", 56, kAvatarDepth + 1, 0.0f);
  GameObject* name =
      AddShadowedLabel(obj, "PlayerName-Label", "me", 20, {0, -42, 0}, kAvatarDepth + 2);
  // The component comes last because its fields point at widgets of the children made above. Those
  // children have to live as long as it does.
  auto* player = obj->AddComponent<FacebookPlayer>();
  player->playerObj = obj;
  player->playerName = name->GetComponent<platform::Label>();
  player->playerIcon = picture->GetComponent<platform::Texture>();
  player->defaultIcon = icon->GetComponent<platform::Sprite>();
  player->ringSprite = ring->GetComponent<platform::Sprite>();
}

// One friend's avatar, copied for each friend on the map.
GameObject* BuildFriendTemplate(GameObject* holder) {
  GameObject* t = holder->scene().CreateObject("FriendAvatar", holder);
  // The touch area is set by hand at 60 by 60, between the 56 of the icon and the 66 of the
  // border.
  t->AddComponent<platform::BoxCollider>()->size = {60, 60};
  GameObject* border =
      ScreenBuilder::AddSprite(t, "Border", "fb_ring", 66, 66, {0, 0, 0}, kAvatarDepth - 3);
  GameObject* icon = ScreenBuilder::AddSprite(t, "DefaultIcon", "fb_avatar_default", 56, 56,
                                              {0, 0, 0}, kAvatarDepth - 2);
  AddTexture(t, "Texture", 50, kAvatarDepth - 1, 1.0f);
  GameObject* name = AddShadowedLabel(t, "PlayerName-Label", "", 18, {0, -38, 0}, kAvatarDepth);
  auto* item = t->AddComponent<FriendIconItemScript>();
  item->playerName = name->GetComponent<platform::Label>();
  item->defaultIcon = icon->GetComponent<platform::Sprite>();
  item->borderSprite = border->GetComponent<platform::Sprite>();
  return t;
}

// The Facebook panel: parked below the map, its views kept empty.
void BuildPanel(GameObject* mainView, GameObject* friendsLayer, GameObject* friendTemplate) {
  platform::Scene& scene = mainView->scene();
  GameObject* panelObj = scene.CreateObject("FacebookLeaderboardPannel", mainView);
  // Each group is a bare object under the panel. They give the panel's fields something real to
  // point at although nothing is shown in them.
  auto group = [&](const char* name) { return scene.CreateObject(name, panelObj); };
  GameObject* login = group("facebookLoginObj");
  GameObject* loading = group("facebookLoadingObj");
  GameObject* stageBoard = group("facebookStageLeaderboardObj");
  GameObject* scoreBoard = group("facebookStageScoreLeaderboardObj");
  GameObject* invite = group("inviteRewardObj");
  GameObject* share = group("shareObj");
  GameObject* text = ScreenBuilder::AddLabel(loading, "loadingText", "", 26, {0, 0, 0}, 5);
  GameObject* grid = scene.CreateObject("facebookStageScoreUIGrid", scoreBoard);
  auto* panel = panelObj->AddComponent<FacebookLeaderboardPannel>();
  // These two live outside the panel: the layer is a child of the map content, so icons put there
  // belong to the map, and the template sits under the inactive holder made in Build.
  panel->facebookFriendsPlayerIconObj = friendsLayer;
  panel->friendAvatarTemplate = friendTemplate;
  panel->facebookLoginObj = login;
  panel->facebookLoadingObj = loading;
  panel->facebookStageLeaderboardObj = stageBoard;
  panel->facebookStageScoreLeaderboardObj = scoreBoard;
  panel->inviteRewardObj = invite;
  panel->shareObj = share;
  panel->loadingText = text->GetComponent<platform::Label>();
  panel->facebookStageScoreUIGrid = grid->AddComponent<platform::Grid>();
}

// "Connect get 2000" / "Connect" / "Connected", with a coin while the
// reward is still to come.
GameObject* AddConnectButton(GameObject* parent, const std::string& name, Vec3 at, int depth) {
  GameObject* b = ScreenBuilder::AddSprite(parent, name, "btn_blue", 340, 88, at, depth);
  b->AddComponent<platform::BoxCollider>()->size = {340, 88};
  // The text is moved 25 to the left to leave room for the coin. The coin is centred at 138 and 44
  // wide, so it ends at 160, inside the button's half width of 170.
  GameObject* label = AddShadowedLabel(b, "rewardLabel", "", 26, {-25, 4, 0}, depth + 1);
  GameObject* coin =
      ScreenBuilder::AddSprite(b, "rewardCoin", "icon_coin", 44, 44, {138, 4, 0}, depth + 1);
  auto* button = b->AddComponent<FacebookConnectButton>();
  button->sprite = b->GetComponent<platform::Sprite>();
  button->rewardLabel = label->GetComponent<platform::Label>();
  button->rewardSprite = coin->GetComponent<platform::Sprite>();
  return b;
}

// The daily share window: what it gives, the share button with the
// countdown to the next share, and a connect button.
void FillDailyShareWindow(GameObject* window) {
  if (window == nullptr) return;
  if (GameObject* icon = window->FindChild("Delay-Icon")) icon->SetActive(false);
  if (GameObject* close = window->FindChild("windowCloseButton")) {
    // The handlers already on the button are dropped first, so its earlier click action does not
    // run beside the one CloseDailyShareButton brings.
    if (auto* b = close->GetComponent<platform::Button>()) b->onClick.clear();
    close->AddComponent<CloseDailyShareButton>();
  }
  GameObject* body = ScreenBuilder::AddLabel(window, "Delay-Text",
                                             "Share once a day and continue free for 30 minutes!",
                                             28, {0, 90, 0}, 5, false);
  body->GetComponent<platform::Label>()->color = kInk;
  body->GetComponent<platform::Label>()->width = 420;
  GameObject* share = ScreenBuilder::AddButton(window, "Delay-Share", "btn_green", "Share", 300, 92,
                                               {0, -10, 0}, 5);
  GameObject* time =
      ScreenBuilder::AddLabel(window, "Delay-ShareTime", "00:00:00", 26, {0, -75, 0}, 5, false);
  time->GetComponent<platform::Label>()->color = kInk;
  // The countdown label is a sibling of the share button, not a child, so the script has to be
  // given it here.
  share->AddComponent<ShareButtonClickScript>()->shareTimeLabel =
      time->GetComponent<platform::Label>();
  // The holder carries the position and the connect button sits at its origin.
  GameObject* holder = window->scene().CreateObject("Delay-Connect", window);
  holder->SetLocalPosition({0, -150, 0});
  AddConnectButton(holder, "ConnectButton", {0, 0, 0}, 5);
}

// The pause window's restart is free while the free continue runs, and
// shows its time left in place of the price.
void FreeContinueOnPause(GameObject* pause) {
  // Covers both a missing window and a window without a restart button; either way nothing is
  // added.
  GameObject* restart = pause != nullptr ? pause->FindChild("Delay-Restart") : nullptr;
  if (restart == nullptr) return;
  // Captures nothing and looks the manager up on each call, so it can be copied into both
  // components below and outlive this function. With no ShareManager the answer is false, and the
  // restart keeps its price.
  auto running = [] {
    ShareManager* share = ShareManager::GetInstance();
    return share != nullptr && share->IsFreeContinue();
  };
  if (auto* button = restart->GetComponent<PauseRestartButton>()) button->freeContinue = running;
  GameObject* icon =
      ScreenBuilder::AddSprite(restart, "FreeContinueIcon", "star", 34, 34, {110, 16, 0}, 7);
  GameObject* time = ScreenBuilder::AddLabel(restart, "time", "", 18, {110, -22, 0}, 7);
  auto* free = icon->AddComponent<FreeContinueIconObj>();
  // The coin and the price are optional. A missing one leaves the field as the component
  // initialised it.
  if (GameObject* coin = restart->FindChild("coin"))
    free->_cornsSprite = coin->GetComponent<platform::Sprite>();
  if (GameObject* price = restart->FindChild("price"))
    free->_priceLabel = price->GetComponent<platform::Label>();
  free->_timeLabel = time->GetComponent<platform::Label>();
  free->isFreeContinue = running;
  free->freeContinueTimeString = [] {
    ShareManager* share = ShareManager::GetInstance();
    return share != nullptr ? share->GetFreeContinueTimeString() : std::string();
  };
  // Icon and time start invisible, because they share the button with the coin and the price,
  // which are what it shows while no free continue runs.
  icon->GetComponent<platform::Sprite>()->SetAlpha(0.0f);
  time->GetComponent<platform::Label>()->SetAlpha(0.0f);
}

}  // namespace

bool ServicesScene::SocialConfigured() {
  return !ServiceAddresses::Get(ServiceAddresses::FACEBOOK_APP_ID, "").empty();
}

void ServicesScene::AddManagers(GameObject* managers) {
  // The social library first: the data server's first read carries its
  // stored token.
  GameObject* sdk = managers->scene().CreateObject("FacebookSdk", managers);
  // Sits on its own child object and is added before the managers below. Moving it after
  // DataServerManager would let the first read go out before the stored token is there.
  sdk->AddComponent<platform::DeviceLoginSocial>(ServiceAddresses::SocialConfig());
  managers->AddComponent<DataServerManager>();
  managers->AddComponent<ShareManager>();
  managers->AddComponent<UserProfileImageManager>();
  managers->AddComponent<FireBaseManager>();
  managers->AddComponent<GameCenterConnection>();
  // The store: its billing client and the listener of its events.
  StoreScene::AddManagers(managers);
}

void ServicesScene::Build(platform::Scene& scene, GameObject* uiRoot) {
  // Done before the builders below create sprites that ask for this art by name.
  RegisterArt();
  GameObject* mainView = uiRoot->FindDescendant("MainView");
  GameObject* content = mainView != nullptr ? mainView->FindDescendant("AAATempO") : nullptr;
  GameObject* templates = scene.CreateObject("SocialTemplates", uiRoot);
  // The holder is switched off before the template is put in it, so the template itself never
  // appears on the screen.
  templates->SetActive(false);
  GameObject* friendTemplate = BuildFriendTemplate(templates);
  // Without the map content there is neither avatar nor panel. The friend template has been built
  // by then and simply stays unused.
  if (content != nullptr) {
    GameObject* friends = scene.CreateObject("FriendsIcons", content);
    BuildPlayerAvatar(content);
    BuildPanel(mainView, friends, friendTemplate);
  }

  // Both helpers return at once on null, so either window may be absent. They change the window
  // objects that MessageWindow holds, not copies of them.
  if (MessageWindow* mw = uiRoot->GetComponentInChildren<MessageWindow>(true)) {
    FillDailyShareWindow(mw->dailyShareWindowTemplate.get());
    FreeContinueOnPause(mw->pauseWindowTemplate.get());
  }

  // Everything above is built regardless, including the connect button inside the daily share
  // window. What follows are the two entry points that a player without social features should not
  // meet.
  if (!SocialConfigured()) return;
  if (GameObject* title = uiRoot->FindDescendant("SplashView"))
    AddConnectButton(title, "FacebookButton", {0, -410, 0}, 4);
  if (GameObject* top = mainView != nullptr ? mainView->FindDescendant("TopObjs") : nullptr) {
    ScreenBuilder::AddButton(top, "DailyShareButton", "btn_orange", "Share", 130, 60, {230, -80, 0},
                             60)
        ->AddComponent<DailyShareButton>();
  }
}
