#pragma once

// The tutorial's steps. The steps themselves are shown by the window
// manager's training banner; this object only names them for now.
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

 private:
  static TrainingManager* instance_;
};
