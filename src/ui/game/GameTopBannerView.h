#pragma once

#include <string>
#include <string_view>

#include "platform/draw/Math.h"
#include "platform/scene/Object.h"

namespace platform {
class GameObject;
class Label;
class Sprite;
}  // namespace platform

// The in-game top banner: the stage's target counter (one block per stage
// mode), the remaining moves, three stars and the score bar. It slides in
// when the board is ready and out when the board goes. Without its scene
// objects (a bare stage) every refresh just skips what is missing.
class GameTopBannerView {
 public:
  virtual ~GameTopBannerView();

  static GameTopBannerView* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }
  void OnEnable() { _instance = this; }

  // Refreshes the target counter of the current mode.
  virtual void UpdateTargetObj();

  // Shown when a board is built: slides in, resets the stars and starts the
  // first move of the view window.
  virtual void ShowWindow();
  virtual void HideWindow();
  virtual void HideWindowIM();
  virtual void UpdateMoves();
  // Stars earned so far in the stage, 0 to 3.
  virtual int GetStageStars() const;

  void UpdateStars(int currentScore);
  // The gather slots' widgets were given anew: show the counts again.
  void ForgetShownGather() { _gatherShown = {}; }
  int GetShowPos() const;
  void AjustCoordinates();
  static std::string GetGatherSpriteName(int gatherType);
  static std::string_view GatherSpriteName(int gatherType);

  // The star fills a score earns against the loaded stage's target and full
  // scores. A stage without a target score has star 1 from the start; one
  // whose full score does not exceed its target gives stars 2 and 3 with 1.
  struct StarFills {
    float star1 = 0.0f, star2 = 0.0f, star3 = 0.0f;
  };
  static StarFills FillsForScore(float score, float target, float full);
  // Whole stars a score earns on the loaded stage.
  static int StarsForScore(int score);

  int HIDE_POS_Y = 350;
  int SHOW_POS_Y = -100;
  float tweenTime = 1.0f;

  // Scene objects; set by the screen that builds the banner.
  platform::Ref<platform::GameObject> bannerObj;  // the object that slides
  platform::Ref<platform::GameObject> targetMovesObj;
  platform::Ref<platform::GameObject> starsObj;
  platform::Ref<platform::GameObject> coinsBulletTargetObj;
  platform::Ref<platform::GameObject> targetScoreObj;
  platform::Ref<platform::Sprite> _scoreSLider;
  platform::Ref<platform::Sprite> _scoreFill;
  platform::Ref<platform::Label> _stageScoreLabel;
  platform::Ref<platform::GameObject> targetMudObj;
  platform::Ref<platform::Label> _mudLabel;
  platform::Ref<platform::GameObject> targetGatherObj;
  platform::Ref<platform::Sprite> _gatherFruit1, _gatherFruit2, _gatherFruit3;
  platform::Ref<platform::Label> _gatherNumLabel1, _gatherNumLabel2, _gatherNumLabel3;
  platform::Ref<platform::Sprite> _gatherOK1, _gatherOK2, _gatherOK3;
  platform::Ref<platform::GameObject> _gatherObj1, _gatherObj2, _gatherObj3;
  platform::Ref<platform::GameObject> targetDiamondObj;
  platform::Ref<platform::Label> _diamondLabel;
  platform::Ref<platform::Sprite> _diamondSprite;
  platform::Ref<platform::GameObject> targetMushroomObj;
  platform::Ref<platform::Label> _mushroomLabel;
  platform::Ref<platform::GameObject> targetEnemyObj;
  platform::Ref<platform::Label> _enemyLabel;
  platform::Ref<platform::GameObject> targetRescueObj;
  platform::Ref<platform::Label> _rescueLabel;
  platform::Ref<platform::Sprite> _rescueFillSprite;
  platform::Ref<platform::GameObject> targetRescueFromMudObj;
  platform::Ref<platform::Label> _rescueFromMudLabel;
  platform::Ref<platform::Sprite> _rescueFromMudFillSprite;
  platform::Ref<platform::GameObject> targetColorSeqObj;
  platform::Ref<platform::Label> _colorSeqLabel;
  platform::Ref<platform::Label> _colorSeqCoundLabel;
  platform::Ref<platform::Sprite> _colorSeqSprite1, _colorSeqSprite2;
  platform::Ref<platform::GameObject> targetEggObj;
  platform::Ref<platform::Label> _eggLabel;
  platform::Ref<platform::Sprite> _eggSprite;
  platform::Ref<platform::GameObject> targetFlowerObj;
  platform::Ref<platform::Label> _flowerLabel;
  platform::Ref<platform::Sprite> _flowerSprite;
  platform::Ref<platform::GameObject> targetPigObj;
  platform::Ref<platform::Label> _pigLabel;
  platform::Ref<platform::Sprite> _pigSprite;
  platform::Ref<platform::Sprite> _star1, _star2, _star3;
  platform::Ref<platform::Label> _movesLabel;

  // Effects made for a newly full star and for each change of the moves.
  platform::Ref<platform::GameObject> starBurstTemplate;
  platform::Ref<platform::GameObject> whiteSquareFlashTemplate;

 private:
  platform::Sprite* Star(int k) const;
  void PlaceSlider(float fill);
  void UpdateGather();
  void UpdateColorSeq();

  // What the gather slots last showed: the score's count-up asks for them
  // every frame, and they seldom change.
  struct GatherShown {
    bool valid = false;
    int type[3] = {}, num[3] = {}, target[3] = {};
    bool enabled[3] = {};
    bool operator==(const GatherShown&) const = default;
  };
  GatherShown _gatherShown;

  static GameTopBannerView* _instance;
};
