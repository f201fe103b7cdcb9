/*
 * Builds the game screen's object tree and hands the widgets that change later to GameView and
 * GameTopBannerView through their fields. Build registers the art, makes the root and then calls
 * one helper for each part of the screen. The hint needs the board's cell panel, which is looked
 * up by name, so the board must already be in the scene. Small behaviours defined here tick the
 * view, show the stage clock and keep the hint's layer over the cells.
 */
#include "ui/game/GameScreenBuilder.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "board/GameEngine.h"
#include "pieces/ComboLabel.h"
#include "pieces/ComboSlider.h"
#include "pieces/GameClock.h"
#include "pieces/WhiteSquareScaleOut.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "texts/LangManager.h"
#include "ui/art/GameScreenArt.h"
#include "ui/art/MenuArt.h"
#include "ui/effects/ButtonScale.h"
#include "ui/effects/Decorations.h"
#include "ui/effects/SpriteUpInDownOut1.h"
#include "ui/effects/StarScaleOutEffect.h"
#include "ui/game/GameHint.h"
#include "ui/game/GameMessage.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/game/GameView.h"
#include "ui/game/GameViewStageLabel.h"
#include "ui/game/LabelText.h"
#include "ui/game/NextStageClick.h"
#include "ui/game/NumberLabel.h"
#include "ui/game/PauseButton.h"
#include "ui/views/ScreenBuilder.h"
#include "ui/views/ScreenFit.h"
#include "ui/windows/PauseButtons.h"

using platform::GameObject;
using platform::Label;
using platform::Sprite;

namespace {

// Parts stack by depth: the banner uses 200 to 204, the next-stage panel 300 and 301, the pause
// panel 350 to 352. A new part has to fit between these bands.
constexpr int kBannerDepth = 200;
constexpr int kPanelDepth = 300;
const platform::Color kCream{1.0f, 0.97f, 0.88f, 1.0f};
const platform::Color kBrown{0.32f, 0.16f, 0.05f, 1.0f};

// Runs the view's per-frame count.
class GameViewTicker : public platform::Behaviour {
 public:
  void Update() override {
    if (GameView* view = GameView::GetInstance()) view->Update();
  }
  // The view counts frames only while its time-up panel shows.
  double NextUpdateIn() const override {
    const GameView* view = GameView::GetInstance();
    // 0.0 asks for the very next frame, so the count misses none while the panel shows.
    return view != nullptr && view->timeupStart ? 0.0 : kAtRest;
  }
};

// The stage clock in the moves' place on a timed stage: the time left as
// minutes and seconds.
class BannerClock : public platform::Behaviour {
 public:
  BannerClock(GameObject* block, Label* label) : block_(block), label_(label) {}
  void Update() override {
    GameEngine* engine = GameEngine::GetInstance();
    const bool shown = engine != nullptr && engine->TimeMode();
    // Set before the early return below, so that the block also goes away when the stage is not
    // timed.
    if (block_) block_->SetActive(shown);
    GameClock* clock = GameClock::GetInstance();
    if (!shown || !label_ || clock == nullptr) return;
    // The limit counts seconds and ShownMillis milliseconds: a limit of 90 with 25400 ms gone
    // leaves 90 - 25 = 65, written as 1:05. Once the limit is passed the result is held at 0.
    const std::int64_t left =
        std::max<std::int64_t>(0, clock->ShownLimit() - clock->ShownMillis() / 1000);
    // The text changes once a second; only this writes it.
    if (left == shownLeft_) return;
    shownLeft_ = left;
    LabelText text;
    text.Num(left / 60) << ':';
    if (left % 60 < 10) text << '0';
    text.Num(left % 60).WriteTo(label_->text);
  }
  // Follows the stage and its clock, which move only in frames of their own.
  double NextUpdateIn() const override { return kAtRest; }

 private:
  platform::Ref<GameObject> block_;
  platform::Ref<Label> label_;
  // The time left is never below 0, so -1 differs from any real value and the first one is
  // written.
  std::int64_t shownLeft_ = -1;
};

Sprite* AddSprite(GameObject* parent, const std::string& name, const std::string& sprite, float w,
                  float h, platform::Vec3 at, int depth) {
  return ScreenBuilder::AddSprite(parent, name, sprite, w, h, at, depth)->GetComponent<Sprite>();
}

Label* AddLabel(GameObject* parent, const std::string& name, const std::string& text, float size,
                platform::Vec3 at, int depth, platform::Color colour = kCream) {
  Label* l = ScreenBuilder::AddLabel(parent, name, text, size, at, depth)->GetComponent<Label>();
  l->color = colour;
  // A red part above 0.8 stands for a light colour: the default cream, at 1.0, gets the brown
  // outline, while kBrown, at 0.32, stays plain.
  if (colour.r > 0.8f) {
    l->effect = Label::Effect::Outline;
    l->effectColor = kBrown;
    l->effectDistance = {2.0f, 2.0f};
  }
  return l;
}

// Turns a sprite into a bar that is empty at first; whoever holds it raises fillAmount from 0 to
// 1.
Sprite* Filled(Sprite* s) {
  s->type = Sprite::Type::Filled;
  s->fillDirection = Sprite::FillDirection::Horizontal;
  s->fillAmount = 0.0f;
  return s;
}

// Builds the banner at its hidden height; ShowWindow later slides it in. Widgets that
// GameTopBannerView writes to are bound to its fields here, while the captions and backgrounds
// need no binding.
void BuildBanner(GameObject* anchor, GameTopBannerView& banner) {
  platform::Scene& scene = anchor->scene();
  GameObject* b = scene.CreateObject("GameTopBanner", anchor);
  // HIDE_POS_Y is read once here, so it must have its value before the screen is built.
  b->SetLocalPosition({0, static_cast<float>(banner.HIDE_POS_Y), -1});
  banner.bannerObj = b;
  AddSprite(b, "Background", "game_banner", 624, 108, {0, 0, 0}, kBannerDepth);

  // Moves, left.
  GameObject* moves = scene.CreateObject("TargetMoves", b);
  moves->SetLocalPosition({-250, 0, 0});
  banner.targetMovesObj = moves;
  AddSprite(moves, "Well", "game_well", 96, 84, {0, 0, 0}, kBannerDepth + 1);
  AddLabel(moves, "Caption", "MOVES", 16, {0, 26, 0}, kBannerDepth + 2);
  banner._movesLabel = AddLabel(moves, "Moves-Label", "0", 38, {0, -8, 0}, kBannerDepth + 2);
  // This block has the same place as TargetMoves. On a timed stage ShowWindow scales the moves to
  // 0 and BannerClock switches this block on, so the two don't overlap.
  GameObject* time = scene.CreateObject("TargetTime", b);
  time->SetLocalPosition({-250, 0, 0});
  AddSprite(time, "Well", "game_well", 96, 84, {0, 0, 0}, kBannerDepth + 1);
  AddLabel(time, "Caption", "TIME", 16, {0, 26, 0}, kBannerDepth + 2);
  Label* clock = AddLabel(time, "Time-Label", "0:00", 30, {0, -8, 0}, kBannerDepth + 2);
  // The clock sits on the banner and not on the block, so switching the block off leaves the
  // object that runs the clock active.
  b->AddComponent<BannerClock>(time, clock);

  // Score, its bar and the stars, in the middle.
  GameObject* score =
      ScreenBuilder::AddLabel(b, "GameScore-Label", "0", 34, {-95, 22, 0}, kBannerDepth + 2);
  Label* scoreLabel = score->GetComponent<Label>();
  scoreLabel->color = kCream;
  scoreLabel->effect = Label::Effect::Outline;
  scoreLabel->effectColor = kBrown;
  scoreLabel->effectDistance = {2.0f, 2.0f};
  score->AddComponent<NumberLabel>();
  AddSprite(b, "ScoreBarBack", "game_bar_back", 184, 24, {-95, -22, 0}, kBannerDepth + 1);
  banner._scoreFill = Filled(
      AddSprite(b, "ScoreBarFill", "game_bar_fill", 180, 20, {-95, -22, 0}, kBannerDepth + 2));
  // The edge rides over the bar; its parent is centred on the bar.
  GameObject* track = scene.CreateObject("ScoreTrack", b);
  // Measured from this centre the edge runs from -90 to 90, half the fill's width of 180 to each
  // side, which is the range PlaceSlider works out. Moving the bar means moving the track with it.
  track->SetLocalPosition({-95, -22, 0});
  banner._scoreSLider = Filled(
      AddSprite(track, "ScoreSlider", "game_bar_edge", 26, 26, {-90, 0, 0}, kBannerDepth + 3));
  // Filled left this sprite with a fill of 0, which would show nothing; as Simple the edge is
  // drawn whole, whatever fill the banner writes to it.
  banner._scoreSLider->type = Sprite::Type::Simple;

  GameObject* stars = scene.CreateObject("Stars", b);
  stars->SetLocalPosition({70, -4, 0});
  banner.starsObj = stars;
  for (int k = 1; k <= 3; ++k) {
    // Gives x = -42, 0 and 42, so the stars, each 40 wide, stand 2 units apart.
    const float x = -42.0f + 42.0f * static_cast<float>(k - 1);
    AddSprite(stars, "StarBack" + std::to_string(k), "game_star_empty", 40, 40, {x, 0, 0},
              kBannerDepth + 2);
    // The full star lies over the empty one at the same place, so its fill alone decides how much
    // of the empty one still shows.
    Sprite* star = Filled(AddSprite(stars, "Star" + std::to_string(k), "game_star_full", 40, 40,
                                    {x, 0, -0.05f}, kBannerDepth + 3));
    if (k == 1) banner._star1 = star;
    if (k == 2) banner._star2 = star;
    if (k == 3) banner._star3 = star;
  }
  banner.coinsBulletTargetObj = stars;

  // The combo: a thin bar over the stars that drains in the three seconds a
  // next match has to keep the combo going, and its count once it runs.
  GameObject* combo = scene.CreateObject("Combo", b);
  combo->SetLocalPosition({70, 32, 0});
  Label* comboLabel = AddLabel(combo, "Combo-Label", "", 16, {0, 6, 0}, kBannerDepth + 3);
  comboLabel->gameObject()->AddComponent<ComboLabel>();
  GameObject* comboBar = scene.CreateObject("ComboBar", combo);
  // The name comes from ComboSlider's own constant, so the two agree on it; the child is in place
  // before the component is added.
  Filled(AddSprite(comboBar, ComboSlider::FILL_CHILD, "game_bar_fill", 120, 10, {0, -10, 0},
                   kBannerDepth + 2));
  comboBar->AddComponent<ComboSlider>();

  // Score mode: the target score.
  GameObject* scoreMode = scene.CreateObject("TargetScore", b);
  scoreMode->SetLocalPosition({225, 0, 0});
  banner.targetScoreObj = scoreMode;
  AddLabel(scoreMode, "Caption", "TARGET", 16, {0, 20, 0}, kBannerDepth + 2);
  banner._stageScoreLabel =
      AddLabel(scoreMode, "TargetScore-Label", "0", 26, {0, -10, 0}, kBannerDepth + 2);

  // Gather mode: up to three slots, right.
  GameObject* gather = scene.CreateObject("TargetGather", b);
  // The same place as TargetScore: ShowWindow activates one target block by the stage's mode and
  // switches the others off.
  gather->SetLocalPosition({225, 0, 0});
  banner.targetGatherObj = gather;
  // Slots 65 apart leave 5 units between the wells, each 60 wide. UpdateGather moves the first two
  // when fewer than three are in use.
  const float xs[] = {-65, 0, 65};
  for (int i = 1; i <= 3; ++i) {
    GameObject* slot = scene.CreateObject("Gather" + std::to_string(i), gather);
    slot->SetLocalPosition({xs[i - 1], 0, 0});
    AddSprite(slot, "Well", "game_well", 60, 92, {0, 0, 0}, kBannerDepth + 1);
    Sprite* fruit = AddSprite(slot, "Fruit", "", 44, 44, {0, 14, 0}, kBannerDepth + 2);
    Label* num = AddLabel(slot, "Num", "0/0", 19, {0, -28, 0}, kBannerDepth + 3);
    Sprite* ok = AddSprite(slot, "OK", "game_tick", 22, 22, {20, -2, -0.1f}, kBannerDepth + 4);
    // Hidden by alpha and not switched off, because UpdateGather shows the tick by setting its
    // alpha to 1 when the count reaches the target.
    ok->SetAlpha(0.0f);
    if (i == 1) {
      banner._gatherObj1 = slot, banner._gatherFruit1 = fruit, banner._gatherNumLabel1 = num;
      banner._gatherOK1 = ok;
    } else if (i == 2) {
      banner._gatherObj2 = slot, banner._gatherFruit2 = fruit, banner._gatherNumLabel2 = num;
      banner._gatherOK2 = ok;
    } else {
      banner._gatherObj3 = slot, banner._gatherFruit3 = fruit, banner._gatherNumLabel3 = num;
      banner._gatherOK3 = ok;
    }
  }
  // UpdateGather skips its writes when the counts equal those it last showed. These widgets are
  // new and still read 0/0, so nothing remembered from an earlier screen may count as shown.
  banner.ForgetShownGather();
}

void BuildNextStagePanel(GameObject* root, GameView& view) {
  platform::Scene& scene = root->scene();
  GameObject* p = scene.CreateObject("NextStagePanel", root);
  p->SetLocalPosition({0, 0, -5});
  // The panel starts at the scale the view holds at this moment, so scaleToAmt must be set before
  // the build.
  p->SetLocalScale(view.scaleToAmt);
  view._nextStagePanel = p;
  AddSprite(p, "Background", "game_next_panel", 340, 220, {0, 0, 0}, kPanelDepth);
  AddLabel(p, "Caption", "LEVEL", 40, {0, 58, 0}, kPanelDepth + 1);
  view._nextStageLabel = AddLabel(p, "NextStage-Label", "1", 96, {0, -22, 0}, kPanelDepth + 1);
  AddSprite(p, "Number1", "1", 34, 34, {-26, -84, 0}, kPanelDepth + 1);
  AddLabel(p, "Dash", "-", 26, {0, -84, 0}, kPanelDepth + 1);
  AddSprite(p, "Number2", "1", 34, 34, {26, -84, 0}, kPanelDepth + 1);
  auto* box = p->AddComponent<platform::BoxCollider>();
  // The same size as the background, so the whole picture takes a click; resize the two together.
  box->size = {340, 220};
  p->AddComponent<NextStageClick>();
}

// Makes the objects that are copied for effects. UpdateStars and UpdateMoves show the pattern:
// instantiate a template under a live parent, activate the copy, then set its scale and place.
void BuildTemplates(GameObject* root, GameView& view, GameTopBannerView& banner) {
  platform::Scene& scene = root->scene();
  GameObject* holder = scene.CreateObject("GameScreenTemplates", root);
  // An inactive parent keeps the templates themselves out of sight; the copies are made under
  // other parents.
  holder->SetActive(false);

  GameObject* text = ScreenBuilder::AddSprite(holder, "SpriteText", "", 300, 110, {0, 0, 0}, 100);
  text->AddComponent<SpriteUpInDownOut1>();
  view.spriteTextTemplate = text;

  // Depth 260 lies above the banner's 204 and below the next-stage panel's 300, so a burst covers
  // its star but not that panel.
  GameObject* burst =
      ScreenBuilder::AddSprite(holder, "StarBurst", "game_star_full", 40, 40, {0, 0, 0}, 260);
  burst->AddComponent<StarScaleOutEffect>();
  banner.starBurstTemplate = burst;

  // Scaled up when made (100 x 120): a unit square.
  GameObject* flash =
      ScreenBuilder::AddSprite(holder, "WhiteSquareFlash", "game_white", 1, 1, {0, 0, 0}, 260);
  flash->AddComponent<WhiteSquareScaleOut>();
  banner.whiteSquareFlashTemplate = flash;
}

// Keeps a layer over the board's cells as they scroll and shake; the board
// empties its own cell panel, so the hint lives beside it.
class FollowPanel : public platform::Behaviour {
 public:
  explicit FollowPanel(GameObject* panel) : panel_(panel) {}
  void Update() override {
    // The local position can be copied as it is because the layer is made a sibling of the panel;
    // under another parent the same numbers would mean another place.
    if (panel_) gameObject()->SetLocalPosition(panel_->localPosition());
  }
  // It only follows the panel, which moves in frames of its own.
  double NextUpdateIn() const override { return kAtRest; }

 private:
  platform::Ref<GameObject> panel_;
};

// A glowing ring that rides over the cells of a possible move.
void HintRing(cairo_t* cr, int w, int h, std::string_view) {
  const double r = std::min(w, h) / 2.0;
  platform::ProceduralArt::FillRadialGlow(cr, w / 2.0, h / 2.0, r, {1, 1, 0.8, 0.55},
                                          {1, 0.9, 0.4, 0});
  platform::ProceduralArt::Circle(cr, w / 2.0, h / 2.0, r * 0.72);
  // Width and colour may follow the path, since cairo applies them only at the stroke.
  cairo_set_line_width(cr, r * 0.14);
  platform::ProceduralArt::SetColour(cr, {1, 0.97, 0.75, 0.95});
  cairo_stroke(cr);
}

// The hint rides on the board's cell panel, in its cell coordinates; the
// message line and the stage's number sit around the board.
void BuildHintAndTexts(GameObject* root) {
  platform::Scene& scene = root->scene();
  // The screen can be built more than once in a run, while the drawing needs to be registered only
  // once.
  if (!platform::ProceduralArt::IsRegistered("game_hint"))
    platform::ProceduralArt::Register("game_hint", HintRing);
  GameObject* board = scene.Find("GameEngine");
  GameObject* cells = board != nullptr ? board->FindDescendant("GamePanel") : nullptr;
  // Without a board, or with a cell panel that has no parent, no hint is made and GameHint's
  // instance is not set from here; the two texts below are still built.
  if (cells != nullptr && cells->parent() != nullptr) {
    GameObject* layer = scene.CreateObject("HintPanel", cells->parent());
    layer->AddComponent<FollowPanel>(cells);
    // The place given here is only a start: Show puts the ring on the first cell of the move.
    GameObject* hint =
        ScreenBuilder::AddSprite(layer, "GameHint", "game_hint", 96, 96, {40, 40, -1}, 100);
    hint->AddComponent<GameHint>();
  }
  // One line in cream with a dark outline reads on the blue backdrop; it
  // sits in its own band, so no tip covers a row.
  Label* message = AddLabel(root, "GameMessage-Label", "", GameScreenBuilder::kTipSize,
                            {0, GameScreenBuilder::kTipY, -1}, kBannerDepth);
  // AddLabel has already outlined this text, cream being a light colour; only the outline's colour
  // changes, from brown to dark blue.
  message->effectColor = {0.08f, 0.1f, 0.25f, 1.0f};
  // GameMessage rolls for a tip only while its label's alpha is 0, so starting there lets the
  // first tip come once its opening count of 81 frames is over.
  message->SetAlpha(0.0f);
  message->gameObject()->AddComponent<GameMessage>();
  Label* stage = AddLabel(root, "GameStage-Label", "Stage 1", GameScreenBuilder::kStageLabelSize,
                          {0, GameScreenBuilder::kStageLabelY, 0}, kBannerDepth);
  stage->gameObject()->AddComponent<GameViewStageLabel>();
}

// Bubbles rise behind the board; the view's own pause panel waits off
// screen. The pause button is on the bottom banner.
void BuildPauseAndDecor(GameObject* root, GameView& view) {
  platform::Scene& scene = root->scene();

  GameObject* bubbles =
      ScreenBuilder::AddSprite(root, "Bubbles", "game_bubbles", 90, 260, {-268, -1900, 1}, -50);
  bubbles->AddComponent<GameBackgroundSpriteMove>();

  GameObject* panel = scene.CreateObject("Pause-Panel", root);
  panel->SetLocalPosition({-768, 0, 0});
  GameObject* cover =
      ScreenBuilder::AddSprite(panel, "cover", "ui_black", 1, 1, {0, 0, 0}, kPanelDepth + 50);
  // Black at 0.55 opacity dims the screen but leaves it visible. The cover is one depth below the
  // panel, so the panel and its button are drawn over it.
  cover->GetComponent<Sprite>()->color = {0, 0, 0, 0.55f};
  cover->AddComponent<UISPriteSizeAutoFill>();
  cover->AddComponent<platform::BoxCollider>();
  cover->AddComponent<PausePanelClick>();
  AddSprite(panel, "panel", "window_panel", 420, 300, {0, 0, 0}, kPanelDepth + 51);
  AddLabel(panel, "title", ScreenBuilder::Text(LangManager::STR_ID_SYSTEM_MENU), 40, {0, 70, 0},
           kPanelDepth + 52, kBrown);
  ScreenBuilder::AddButton(panel, "Continue", "btn_green",
                           ScreenBuilder::Text(LangManager::STR_ID_CONTINUE_GAME), 300, 96,
                           {0, -40, 0}, kPanelDepth + 52)
      ->AddComponent<PauseContinueButton>();
  view._pausePanel = panel;
}

}  // namespace

// Returns the root, which the view also keeps as viewObj. Both view and banner are written to
// throughout, and their position and scale settings are read, so they must be set up before this
// call.
GameObject* GameScreenBuilder::Build(platform::Scene& scene, GameView& view,
                                     GameTopBannerView& banner) {
  // The sprites below refer to their pictures by name, so the names are registered first.
  GameScreenArt::Register();
  MenuArt::Register();
  GameObject* root = scene.CreateObject("GameScreen");
  view.viewObj = root;
  // The panel opens and tucks away briskly: a stage starts within a second.
  view.tweenInTime = 0.6f;
  view.tweenOutTime = 0.4f;
  root->AddComponent<GameViewTicker>();

  GameObject* top = scene.CreateObject("TopAnchor", root);
  // The banner's y counts from here: a HIDE_POS_Y of 150 puts it at 630 and a SHOW_POS_Y of -100
  // at 380, before GetMagicHeight is added.
  top->SetLocalPosition({0, 480, 0});
  BuildBanner(top, banner);

  // Only the empty parent is made here; the view receives it to put its texts on.
  GameObject* over = scene.CreateObject("GameoverPanel", root);
  over->SetLocalPosition({0, 0, -10});
  view._gameoverPanel = over;
  BuildNextStagePanel(root, view);
  BuildTemplates(root, view, banner);
  BuildHintAndTexts(root);
  BuildPauseAndDecor(root, view);
  // The stage's backdrop reaches the screen's edges on any shape.
  if (GameObject* backdrop = scene.Find("GameBackdrop")) {
    // The backdrop belongs to the scene and not to this root, so a scene without one simply skips
    // this step.
    if (auto* sky = backdrop->GetComponent<Sprite>()) {
      sky->width = 1;
      sky->height = 1;
      backdrop->AddComponent<SpriteFillScreenSize>();
    }
  }

  // Finds the label made in BuildBanner, so it must run after that. The object's name and its two
  // components, Label and NumberLabel, have to stay as built there, because both results are used
  // directly.
  view._scoreLabel = root->FindDescendant("GameScore-Label")->GetComponent<Label>();
  view._scoreScript = root->FindDescendant("GameScore-Label")->GetComponent<NumberLabel>();
  return root;
}
