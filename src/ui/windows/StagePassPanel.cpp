/*
 * Runs the stage-pass window in two steps. PanelPreload greys the stars, stores the score and
 * fills the labels; PanelLoaded then decides on the record mark, stores the star count and starts
 * the first star. From there SpawnStarEffect and StageStarScaleFinish take turns, with starIndex
 * naming the star in progress, until the earned stars are filled.
 */
#include "ui/windows/StagePassPanel.h"

#include <string>

#include "platform/motion/Tween.h"
#include "platform/scene/Scene.h"
#include "player/UserManager.h"
#include "stages/StageManager.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/game/GameView.h"

using platform::GameObject;
using platform::Tween;
using platform::Vec3;

StagePassPanel* StagePassPanel::_instance = nullptr;

namespace {

constexpr platform::Color kGrey{0.4f, 0.4f, 0.4f, 1.0f};
constexpr float kFallbackScaleTime = 0.3f;

int Score() {
  GameView* game = GameView::GetInstance();
  return game != nullptr ? game->Score() : 0;
}

}  // namespace

void StagePassPanel::Start() { _instance = this; }

void StagePassPanel::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

// The widget references go through the clone map so that a copied panel drives its own stars and
// labels. The effect template and its callback are not remapped here.
void StagePassPanel::OnCloned(const platform::CloneMap& map) {
  _star1 = map.Remap(_star1);
  _star2 = map.Remap(_star2);
  _star3 = map.Remap(_star3);
  _stageScoreLabel = map.Remap(_stageScoreLabel);
  _highScoreLabel = map.Remap(_highScoreLabel);
  _newRecordSprite = map.Remap(_newRecordSprite);
}

platform::Sprite* StagePassPanel::Star(int k) const {
  // Any k other than 1 or 2 gives the third star, so callers keep k within 1 to 3.
  return k == 1 ? _star1.get() : k == 2 ? _star2.get() : _star3.get();
}

void StagePassPanel::PanelPreload() {
  for (int k = 1; k <= 3; ++k) {
    if (platform::Sprite* star = Star(k)) star->color = kGrey;
  }
  const int stage = UserManager::GetInstance()->Stage();
  // Stored before the high score label is filled, so the label already takes this run into
  // account.
  StageManager::SetStageScore(stage, Score());
  if (_highScoreLabel) _highScoreLabel->text = std::to_string(StageManager::StageScore(stage));
  if (_newRecordSprite) _newRecordSprite->SetAlpha(0.0f);
  if (_stageScoreLabel) _stageScoreLabel->text = std::to_string(Score());
}

void StagePassPanel::PanelLoaded() {
  const int stage = UserManager::GetInstance()->Stage();
  // Equality with the stored score marks the record, which works only after PanelPreload has
  // stored this run's score.
  if (Score() == StageManager::StageScore(stage) && _newRecordSprite)
    _newRecordSprite->SetAlpha(1.0f);
  GameTopBannerView* banner = GameTopBannerView::GetInstance();
  _stars = banner != nullptr ? banner->GetStageStars() : 0;
  StageManager::SetStageStars(stage, _stars);
  starIndex = 1;
  if (_stars <= 0) return;
  SpawnStarEffect(1);
}

// The effect grows in front of the star and calls back once it has shrunk
// onto it; without an effect template the star itself shrinks into place.
void StagePassPanel::SpawnStarEffect(int k) {
  platform::Sprite* star = Star(k);
  if (star == nullptr) {
    // A missing star counts as finished at once, so the stars after it still get their turn.
    StageStarScaleFinish();
    return;
  }
  GameObject* starObject = star->gameObject();
  if (starScaleInTemplate) {
    GameObject* effect =
        gameObject()->scene().Instantiate(starScaleInTemplate.get(), starObject->parent());
    effect->SetActive(true);
    effect->SetLocalScale({1.0f, 1.0f, 1.0f});
    const Vec3 p = starObject->localPosition();
    // Slightly smaller z than the star, which places the effect in front of it.
    effect->SetLocalPosition({p.x, p.y, p.z - 0.1f});
    if (onStarEffect) onStarEffect(effect, starObject->localScale());
    return;
  }
  const Vec3 target = starObject->localScale();
  // A star of scale 1 starts at 2.5 and returns to 1 within 0.3 seconds.
  starObject->SetLocalScale(target * 2.5f);
  // The tween may finish after the panel has gone, so the callback holds a Ref and tests it before
  // the call.
  platform::Ref<StagePassPanel> self(this);
  Tween::ScaleTo(starObject, target, kFallbackScaleTime)
      .SetEase(platform::Ease::EaseOutBack)
      .OnComplete([self] {
        if (self) self->StageStarScaleFinish();
      });
}

void StagePassPanel::StageStarScaleFinish() {
  const int k = starIndex;
  // Ignores a finish call outside a running sequence, such as one arriving after starIndex became
  // 4.
  if (k < 1 || k > 3) return;
  if (platform::Sprite* star = Star(k)) {
    star->spriteName = "star";
    star->color = platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
  }
  // With two stars earned, the first finish sees 2 >= 2 and starts star 2; the second sees 2 >= 3
  // fail and ends the sequence.
  if (k < 3 && _stars >= k + 1) {
    // Set before the spawn, because a missing star calls StageStarScaleFinish straight away and
    // that reads starIndex.
    starIndex = k + 1;
    SpawnStarEffect(k + 1);
  } else {
    starIndex = 4;  // the sequence has ended
  }
}
