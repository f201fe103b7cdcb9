#pragma once

#include <memory>

#include "platform/scene/Behaviour.h"

class GameBottomViewBanner;
class GameClock;
class GameHint;
class GameTopBannerView;
class GameView;

// Holds the game screen's parts that a stage needs while the screens are
// not in the scene, registers them when the object wakes and clears them
// when it goes. With a stage set it starts that stage once the board engine
// has started.
class StageSceneServices : public platform::Behaviour {
 public:
  explicit StageSceneServices(int stage = 0);
  StageSceneServices(const StageSceneServices&) = delete;
  ~StageSceneServices() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  GameView* view() const { return view_.get(); }
  GameTopBannerView* topBanner() const { return topBanner_.get(); }
  GameBottomViewBanner* bottomBanner() const { return bottomBanner_.get(); }
  GameHint* hint() const { return hint_.get(); }
  GameClock* clock() const { return clock_.get(); }

 private:
  void Unregister();

  int stage_ = 0;
  std::unique_ptr<GameView> view_;
  std::unique_ptr<GameTopBannerView> topBanner_;
  std::unique_ptr<GameBottomViewBanner> bottomBanner_;
  std::unique_ptr<GameHint> hint_;
  std::unique_ptr<GameClock> clock_;
};
