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

  // The bands beside the board's nine rows, centred on the screen: the
  // stage's name between the top banner and the board, the tip line between
  // the board and the bottom banner.
  static constexpr float kStageLabelY = 307.0f;
  static constexpr float kStageLabelSize = 24.0f;
  static constexpr float kTipY = -338.0f;
  static constexpr float kTipSize = 17.0f;
};
