#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

class GameTopBannerView;
class GameView;

// Builds the in-game screen's objects, "GameScreen": the top banner with
// moves, score, score bar, stars and the gather targets, the next-stage
// panel, the panel of the win and lose texts and the effect templates, and
// binds them to the given view and banner. Design units, centred on the
// screen, y up.
class GameScreenBuilder {
 public:
  static platform::GameObject* Build(platform::Scene& scene, GameView& view,
                                     GameTopBannerView& banner);
};
