/*
 * Owns the game screen's parts and ties their registration to the life of one scene object. The
 * constructor makes them, so builders can use them at once; Awake starts them, Start may launch a
 * stage, and Unregister takes them back out.
 */
#include "app/StageSceneServices.h"

#include "board/GameEngine.h"
#include "pieces/GameClock.h"
#include "player/UserManager.h"
#include "ui/game/GameBottomViewBanner.h"
#include "ui/game/GameHint.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/game/GameView.h"

StageSceneServices::StageSceneServices(int stage)
    : stage_(stage),
      view_(std::make_unique<GameView>()),
      topBanner_(std::make_unique<GameTopBannerView>()),
      bottomBanner_(std::make_unique<GameBottomViewBanner>()),
      hint_(std::make_unique<GameHint>()),
      clock_(std::make_unique<GameClock>()) {}

// The body runs before the members are destroyed, so Unregister still has valid pointers to
// compare.
StageSceneServices::~StageSceneServices() { Unregister(); }

void StageSceneServices::Awake() {
  view_->Start();
  topBanner_->OnEnable();
  bottomBanner_->Start();
  hint_->Start();
  clock_->Start();
}

void StageSceneServices::Start() {
  if (stage_ <= 0) return;
  GameEngine* engine = GameEngine::GetInstance();
  if (engine == nullptr) return;
  // The stage number is stored in both places before GameStart is called.
  UserManager::GetInstance()->SetStage(stage_);
  if (GameView* view = GameView::GetInstance()) view->stage = stage_;
  engine->GameStart();
}

void StageSceneServices::OnDestroy() { Unregister(); }

// Runs from OnDestroy and again from the destructor. Each instance is cleared only if it is still
// this object's own, so a part registered by a newer scene stays.
void StageSceneServices::Unregister() {
  if (GameView::GetInstance() == view_.get()) GameView::ClearInstance();
  if (GameTopBannerView::GetInstance() == topBanner_.get()) GameTopBannerView::ClearInstance();
  if (GameBottomViewBanner::GetInstance() == bottomBanner_.get())
    GameBottomViewBanner::ClearInstance();
  if (GameHint::GetInstance() == hint_.get()) GameHint::ClearInstance();
  if (GameClock::GetInstance() == clock_.get()) GameClock::ClearInstance();
}
