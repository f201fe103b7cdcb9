/*
 * Slides the top banner in and out and writes moves, score bar, stars and stage target into
 * widgets bound from outside. ShowWindow empties the fills, starts the slide and picks the target
 * block for the stage's mode; after that UpdateStars takes each new score and refreshes the target
 * through UpdateTargetObj. The counts come from StageManager. The stars' fills are state as well
 * as picture: GetStageStars counts them, and UpdateStars compares old with new to start a burst.
 * The bottom banner is shown and hidden along with this one.
 */
#include "ui/game/GameTopBannerView.h"

#include <algorithm>
#include <charconv>

#include "board/GameEngine.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "player/UserRewardManager.h"
#include "stages/StageManager.h"
#include "ui/game/GameBottomViewBanner.h"
#include "ui/game/GameView.h"
#include "ui/game/LabelText.h"
#include "ui/views/MyUIRoot.h"
#include "ui/windows/MessageWindow.h"

using platform::GameObject;
using platform::Vec3;

GameTopBannerView* GameTopBannerView::_instance = nullptr;

namespace {

std::string Pair(int a, int b) {
  // An int of 32 bits takes at most 11 characters with its sign, so 16 are enough. Pair(3, 10)
  // gives 3/10.
  char left[16], right[16];
  char* leftEnd = std::to_chars(left, left + sizeof left, a).ptr;
  char* rightEnd = std::to_chars(right, right + sizeof right, b).ptr;
  std::string s(left, leftEnd);
  s += '/';
  s.append(right, rightEnd);
  return s;
}

void SetText(const platform::Ref<platform::Label>& label, const std::string& text) {
  // An equal text is not written again, since the targets are refreshed at every step of the
  // score.
  if (label && label->text != text) label->text = text;
}

void SetFill(platform::Sprite* sprite, float fill) {
  // Callers pass raw ratios: a score of 1400 for a target of 1000 arrives as 1.4 and is shown as
  // 1.
  if (sprite != nullptr) sprite->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

float Fill(const platform::Sprite* sprite) { return sprite != nullptr ? sprite->fillAmount : 0.0f; }

void Activate(const platform::Ref<GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}

// A fill of 1 - done / target; no target counts as nothing left to do.
float RemainingFill(int done, int target) {
  // 2 of 5 gives 0.6. 6 of 5 gives -0.2, which SetFill raises to 0.
  return target > 0 ? 1.0f - static_cast<float>(done) / static_cast<float>(target) : 0.0f;
}

}  // namespace

GameTopBannerView::~GameTopBannerView() {
  // Another banner may have become the instance by now; its pointer must survive this one's end.
  if (_instance == this) _instance = nullptr;
}

platform::Sprite* GameTopBannerView::Star(int k) const {
  return k == 1 ? _star1.get() : k == 2 ? _star2.get() : _star3.get();
}

// The extra height moves only the shown place; HIDE_POS_Y is used as it stands.
int GameTopBannerView::GetShowPos() const { return SHOW_POS_Y + MyUIRoot::GetMagicHeight(); }

void GameTopBannerView::AjustCoordinates() {
  HIDE_POS_Y = 150;
  SHOW_POS_Y = -100;
}

std::string GameTopBannerView::GetGatherSpriteName(int gatherType) {
  return std::string(GatherSpriteName(gatherType));
}

// The result points at string literals, so it outlives the call and needs no allocation. A type
// not listed gives an empty name.
std::string_view GameTopBannerView::GatherSpriteName(int gatherType) {
  switch (gatherType) {
    case 33:
      return "cubeEgg3";
    case 52:
      return "FruitPig";
    case 53:
      return "FruitBg1";
    case 60:
      return "caseFull";
    default:
      return "";
  }
}

// The edge rides along the bar; the bar's width stands for its length.
void GameTopBannerView::PlaceSlider(float fill) {
  platform::Sprite* slider = _scoreSLider.get();
  if (slider == nullptr) return;
  GameObject* edge = slider->gameObject();
  const platform::Sprite* bar = _scoreFill.get();
  const float w = bar != nullptr ? bar->width : edge->localScale().x;
  const Vec3 p = edge->localPosition();
  // For a width of 180, a fill of 0.25 gives -90 + 45 = -45. Only the upper end is limited here,
  // so callers must not pass a negative fill.
  edge->SetLocalPosition({-0.5f * w + w * std::min(fill, 1.0f), p.y, p.z});
}

void GameTopBannerView::ShowWindow() {
  StageManager* stages = StageManager::GetInstance();
  GameEngine* engine = GameEngine::GetInstance();
  const bool timeMode = engine != nullptr && engine->TimeMode();
  if (targetMovesObj) {
    // Negative StageMoves or a timed stage hides the moves block, by a scale of 0 and not by
    // deactivating it.
    const float s = (stages->StageMoves() < 0 || timeMode) ? 0.0f : 1.0f;
    targetMovesObj->SetLocalScale({s, s, s});
  }

  for (int k = 1; k <= 3; ++k) SetFill(Star(k), 0.0f);
  SetFill(_scoreSLider.get(), 0.0f);
  SetFill(_scoreFill.get(), 0.0f);
  SetText(_stageScoreLabel, std::to_string(stages->TargetScore()));
  // The edge starts at the empty end of the bar, where a score of 0 puts it.
  PlaceSlider(0.0f);

  if (bannerObj) {
    const Vec3 p = bannerObj->localPosition();
    // The callback may run after the banner has been replaced. It looks the instance up again and
    // compares the object it slid with the current one, so an old slide's end does not refresh a
    // new banner.
    platform::Ref<GameObject> owner = bannerObj;
    platform::Tween::MoveTo(bannerObj.get(), {p.x, static_cast<float>(GetShowPos()), p.z},
                            tweenTime)
        .OnComplete(
            [owner] {
              if (GameTopBannerView* self = GameTopBannerView::GetInstance()) {
                if (self->bannerObj == owner) self->UpdateTargetObj();
              }
            },
            bannerObj.get());
  }

  GameView* view = GameView::GetInstance();
  // A score of 1 or more means play is under way and the banner is only coming back, so the review
  // offer, the opening move and the target banner are left out.
  if (view == nullptr || view->Score() < 1) {
    MessageWindow* windows = MessageWindow::GetInstance();
    UserRewardManager* rewards = UserRewardManager::GetInstance();
    // Stages divisible by 4, such as 4 and 8, bring the review window until ReviewRewarded is
    // true.
    if (windows != nullptr && UserManager::GetInstance()->Stage() % 4 == 0 && rewards != nullptr &&
        !rewards->ReviewRewarded())
      windows->ShowReviewWindow();
    if (engine != nullptr) engine->StartupViewWindowMove();
    if (windows != nullptr) windows->ShowStageTargetBanner();
  }

  if (GameBottomViewBanner* bottom = GameBottomViewBanner::GetInstance()) bottom->ShowWindow();

  // The order follows the mode numbers, less one: mode 3 activates blocks[2], the gather block,
  // and switches the other eleven off. A mode outside 1 to 12 leaves them as they are.
  const platform::Ref<GameObject>* blocks[] = {
      &targetScoreObj,    &targetMudObj,    &targetGatherObj, &targetDiamondObj,
      &targetMushroomObj, &targetRescueObj, &targetEnemyObj,  &targetRescueFromMudObj,
      &targetColorSeqObj, &targetEggObj,    &targetFlowerObj, &targetPigObj};
  const int mode = stages->StageMode();
  if (mode >= 1 && mode <= 12) {
    for (int i = 0; i < 12; ++i) Activate(*blocks[i], i + 1 == mode);
  }
  // Done at once so that the counts are right while the banner slides in; the end of the slide
  // does it again for changes made meanwhile.
  UpdateTargetObj();
}

void GameTopBannerView::HideWindow() {
  if (GameBottomViewBanner* bottom = GameBottomViewBanner::GetInstance()) bottom->HideWindow();
  if (!bannerObj) return;
  const Vec3 p = bannerObj->localPosition();
  platform::Tween::MoveTo(bannerObj.get(), {p.x, static_cast<float>(HIDE_POS_Y), p.z}, tweenTime);
}

void GameTopBannerView::HideWindowIM() {
  if (GameBottomViewBanner* bottom = GameBottomViewBanner::GetInstance()) bottom->HideWindowIM();
  if (!bannerObj) return;
  // A slide still under way would go on moving the banner away from the place set below.
  platform::Tween::Stop(bannerObj.get());
  const Vec3 p = bannerObj->localPosition();
  bannerObj->SetLocalPosition({p.x, static_cast<float>(HIDE_POS_Y), p.z});
}

void GameTopBannerView::UpdateMoves() {
  if (!_movesLabel) return;
  _movesLabel->text = std::to_string(StageManager::GetInstance()->StageMoves());
  // The number is already written at this point, so without a template only the flash is left out.
  if (!whiteSquareFlashTemplate) return;
  GameObject* label = _movesLabel->gameObject();
  GameObject* flash = label->scene().Instantiate(whiteSquareFlashTemplate.get(), label->parent());
  flash->SetActive(true);
  // The template is a unit square, so the scale is the size: 100 x 120 covers the well of 96 x 84
  // behind the number.
  flash->SetLocalScale({100, 120, 1});
  const Vec3 p = label->localPosition();
  flash->SetLocalPosition({p.x, p.y, p.z - 0.1f});
}

int GameTopBannerView::GetStageStars() const {
  int n = 0;
  for (int k = 1; k <= 3; ++k) {
    // Counts what the stars show, so a fill of 0.99 is no star yet, and after ShowWindow the count
    // is 0 until UpdateStars runs.
    if (Fill(Star(k)) >= 1.0f) ++n;
  }
  return n;
}

// The first star fills up to the target, the other two share the stretch from target to full. With
// 1000 and 3000, a score of 1500 gives 1.5, 0.5 and 0, and 2500 gives 1.5, 1.5 and 0.5. Results
// may exceed 1: SetFill clamps them and StarsForScore tests for at least 1.
GameTopBannerView::StarFills GameTopBannerView::FillsForScore(float score, float target,
                                                              float full) {
  StarFills f;
  f.star1 = target > 0.0f ? score / target : 1.0f;
  if (full > target) {
    const float past = (score - target) / (full - target);
    f.star2 = std::max(0.0f, past * 2.0f);
    f.star3 = std::max(0.0f, (past - 0.5f) * 2.0f);
  } else {
    // With no stretch above the target there is nothing to divide by, so stars two and three come
    // together when the target is reached.
    f.star2 = f.star3 = score >= target ? 1.0f : 0.0f;
  }
  return f;
}

// Uses the same formula as UpdateStars, so the count agrees with the picture for that score, but
// no widget is read or changed.
int GameTopBannerView::StarsForScore(int score) {
  const StageManager* stages = StageManager::GetInstance();
  const StarFills f =
      FillsForScore(static_cast<float>(score), static_cast<float>(stages->TargetScore()),
                    static_cast<float>(stages->FullScore()));
  return (f.star1 >= 1.0f ? 1 : 0) + (f.star2 >= 1.0f ? 1 : 0) + (f.star3 >= 1.0f ? 1 : 0);
}

void GameTopBannerView::UpdateStars(int currentScore) {
  UpdateTargetObj();
  const StageManager* stages = StageManager::GetInstance();
  // Looked up once: this runs at every step of the score.
  platform::Sprite* const stars[3] = {_star1.get(), _star2.get(), _star3.get()};
  // Read before the fills are overwritten: the loop at the end needs the old values to tell a star
  // that has just filled from one that was full before.
  const float old[3] = {Fill(stars[0]), Fill(stars[1]), Fill(stars[2])};
  const float score = static_cast<float>(currentScore);
  const float target = static_cast<float>(stages->TargetScore());
  const StarFills f = FillsForScore(score, target, static_cast<float>(stages->FullScore()));
  SetFill(stars[0], f.star1);
  SetFill(stars[1], f.star2);
  SetFill(stars[2], f.star3);

  // The bar shows the first star's ratio, so it is full at the target score. The lower limit keeps
  // the edge from leaving the bar on the left.
  const float bar = std::max(0.0f, f.star1);
  SetFill(_scoreSLider.get(), bar);
  SetFill(_scoreFill.get(), bar);
  PlaceSlider(bar);

  for (int k = 1; k <= 3; ++k) {
    platform::Sprite* star = stars[k - 1];
    // A burst comes only when a fill passes from below 1 to 1. ShowWindow empties the fills, so
    // each star can burst again on the next stage.
    if (star == nullptr || old[k - 1] >= 1.0f || star->fillAmount < 1.0f || !starBurstTemplate)
      continue;
    GameObject* s = star->gameObject();
    GameObject* burst = s->scene().Instantiate(starBurstTemplate.get(), s->parent());
    burst->SetActive(true);
    burst->SetLocalScale(s->localScale());
    const Vec3 p = s->localPosition();
    burst->SetLocalPosition({p.x, p.y, p.z - 0.1f});
  }
}

void GameTopBannerView::UpdateTargetObj() {
  StageManager* s = StageManager::GetInstance();
  // The pairs read done/target. Mud, mushrooms and enemies are kept as what is left, so they are
  // subtracted: a target of 10 with 4 left reads 6/10. The other pairs use their count as it is.
  // Score mode has no case, as ShowWindow has already written its target.
  switch (s->StageMode()) {
    case StageManager::STAGE_MODE_MUD_CLEAR:
      SetText(_mudLabel, Pair(s->GetTargetMud() - s->GetMudNum(), s->GetTargetMud()));
      break;
    case StageManager::STAGE_MODE_GATHER:
      UpdateGather();
      break;
    case StageManager::STAGE_MODE_DIAMOND:
      SetText(_diamondLabel, Pair(s->DiamondNum(), s->TargetDiamondNum()));
      break;
    case StageManager::STAGE_MODE_MUSHROOM:
      SetText(_mushroomLabel,
              Pair(s->TargetMushroomNum() - s->MushroomNum(), s->TargetMushroomNum()));
      break;
    case StageManager::STAGE_MODE_RESCUE:
      SetText(_rescueLabel, Pair(s->RescueNum(), s->TargetRescueNum()));
      SetFill(_rescueFillSprite.get(), RemainingFill(s->RescueNum(), s->TargetRescueNum()));
      break;
    case StageManager::STAGE_MODE_ENEMY:
      SetText(_enemyLabel, Pair(s->TargetEnemyNum() - s->EnemyNum(), s->TargetEnemyNum()));
      break;
    case StageManager::STAGE_MODE_RESCUE_FROM_MUD:
      SetText(_rescueFromMudLabel, Pair(s->RescueNum(), s->TargetRescueNum()));
      SetFill(_rescueFromMudFillSprite.get(), RemainingFill(s->RescueNum(), s->TargetRescueNum()));
      break;
    case StageManager::STAGE_MODE_COLOR_SQE:
      UpdateColorSeq();
      break;
    case StageManager::STAGE_MODE_EGG:
      SetText(_eggLabel, Pair(s->EggNum(), s->EggTarget()));
      break;
    case StageManager::STAGE_MODE_FLOWER:
      SetText(_flowerLabel, Pair(s->FlowerNum(), s->FlowerTarget()));
      break;
    case StageManager::STAGE_MODE_PIG:
      SetText(_pigLabel, Pair(s->PigNum(), s->PigTarget()));
      break;
    default:
      break;
  }
}

void GameTopBannerView::UpdateGather() {
  StageManager* s = StageManager::GetInstance();
  const platform::Ref<platform::Sprite>* fruits[] = {&_gatherFruit1, &_gatherFruit2,
                                                     &_gatherFruit3};
  const platform::Ref<platform::Label>* labels[] = {&_gatherNumLabel1, &_gatherNumLabel2,
                                                    &_gatherNumLabel3};
  const platform::Ref<platform::Sprite>* ticks[] = {&_gatherOK1, &_gatherOK2, &_gatherOK3};
  const platform::Ref<GameObject>* slots[] = {&_gatherObj1, &_gatherObj2, &_gatherObj3};
  // Both counts may count the board: once each (this runs each frame the
  // score counts).
  GatherShown now;
  // Marks a real reading, so it differs from a memory that holds none even when all counts are 0.
  now.valid = true;
  for (int i = 0; i < 3; ++i) {
    // StageManager numbers the slots from 1, these arrays from 0.
    now.type[i] = s->GetGatherType(i + 1);
    now.num[i] = s->GetGatherNum(i + 1);
    now.target[i] = s->GetGatherTarget(i + 1);
    now.enabled[i] = s->GetGatherEnabled(i + 1);
  }
  // Only this view writes the slots' widgets, which only the screen's
  // builder gives it: with the same counts they show what they would get.
  if (now == _gatherShown) return;
  _gatherShown = now;

  for (int i = 1; i <= 3; ++i) {
    if (platform::Sprite* fruit = fruits[i - 1]->get()) {
      const std::string_view name = GatherSpriteName(now.type[i - 1]);
      if (fruit->spriteName != name) fruit->spriteName = name;
    }
    const int num = now.num[i - 1], target = now.target[i - 1];
    if (platform::Label* label = labels[i - 1]->get()) {
      LabelText text;
      text.Num(num) << '/';
      text.Num(target).WriteTo(label->text);
    }
    if (*ticks[i - 1]) (*ticks[i - 1])->SetAlpha(num >= target ? 1.0f : 0.0f);
  }
  // One slot goes to the middle; two stand at 45 and -45, the first on the right. With all three
  // in use the places are left alone.
  if (!now.enabled[1]) {
    if (_gatherObj1) _gatherObj1->SetLocalPosition({0, 0, 0});
  } else if (!now.enabled[2]) {
    if (_gatherObj1) _gatherObj1->SetLocalPosition({45, 0, 0});
    if (_gatherObj2) _gatherObj2->SetLocalPosition({-45, 0, 0});
  }
  for (int i = 1; i <= 3; ++i) Activate(*slots[i - 1], now.enabled[i - 1]);
}

void GameTopBannerView::UpdateColorSeq() {
  StageManager* s = StageManager::GetInstance();
  const int c = s->ColorSeqCount();
  const int t = s->TargetColorSeqCount();
  SetText(_colorSeqLabel, Pair(c, t));
  SetText(_colorSeqCoundLabel, std::to_string(s->GetColorSeq(c)));
  if (_colorSeqSprite1) {
    _colorSeqSprite1->spriteName = "Fruit" + std::to_string(s->GetColorSeqCubeType(c)) + "Color";
    _colorSeqSprite1->SetDepth(30);
  }
  if (_colorSeqSprite2) _colorSeqSprite2->SetDepth(29);
  float countAlpha = 0.0f;
  // c is the current entry of t. For t = 5, c = 3 still shows entry 4 as the next one; c = 4 hides
  // the second sprite but keeps the count; c = 5 hides the count as well.
  if (c < t - 1) {
    if (_colorSeqSprite2) {
      _colorSeqSprite2->spriteName =
          "Fruit" + std::to_string(s->GetColorSeqCubeType(c + 1)) + "Color";
      _colorSeqSprite2->SetAlpha(0.7f);
    }
    countAlpha = 1.0f;
  } else {
    if (_colorSeqSprite2) _colorSeqSprite2->SetAlpha(0.0f);
    countAlpha = c < t ? 1.0f : 0.0f;
  }
  if (_colorSeqCoundLabel) _colorSeqCoundLabel->SetAlpha(countAlpha);
}
