#pragma once

#include <vector>

// One banner of a stage's tutorial: a guided step covers every piece but
// the listed ones and points the hint at the move; an ending step is timed
// and gives the whole board back.
struct TrainingStep {
  bool guided = false;
  const char* text = "";
  // The banner's resting height.
  int restHeight = 0;
  // (row, column) pairs of the pieces left movable.
  std::vector<int> uncovered;
  // The hint's start and end cells, as (row, column) pairs.
  std::vector<int> hint;
  // The step's banner replaces one still up instead of being dropped.
  bool replacesBanner = false;
};

// The tutorial's steps. The window manager shows them as training banners.
class TrainingManager {
 public:
  static constexpr int TRAINING_STEP_1 = 1;
  static constexpr int TRAINING_STEP_1_EXT = 2;
  static constexpr int TRAINING_STEP_2 = 3;
  static constexpr int TRAINING_STEP_2_EXT = 4;

  virtual ~TrainingManager();

  static TrainingManager* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  void Start() { instance_ = this; }

  void ShowTrainingStep(int /*step*/) {}

  // The first banner of a stage's tutorial; nullptr on a stage without one.
  static const TrainingStep* FirstStep(int stage);
  // The banner that follows step `stepBefore` of a stage, and the step
  // reached with it; nullptr when the tutorial has no such step.
  static const TrainingStep* NextStep(int stage, int stepBefore, int& stepAfter);
  // Every stage with a tutorial, in order.
  static const std::vector<int>& TrainingStages();

 private:
  static TrainingManager* instance_;
};
