#pragma once

#include <memory>

namespace platform {
class Sprite;
}

// Counts matches that follow each other within three seconds of game time
// and pays ten points per step of the run through the game screen.
class ComboManager {
 public:
  static constexpr double COMBO_GAP_MS = 3000.0;

  static ComboManager* GetInstance();
  static void ResetInstance();

  // A match: raises the run when it comes in time, else starts it again.
  void Action();
  // A swap undone: the run is lost.
  void Wrong() { _combo = 0; }
  // The current run; an expired run reads 0. Keeps the combo bar in step.
  int GetCombo();

  // The bar that empties as the run's time runs out (optional).
  void SetComboBar(platform::Sprite* bar);

 private:
  double NowMs() const;
  void SetBar(float fill);

  int _combo = 0;
  double _lastMs = -1.0e12;
  struct Bar;
  std::shared_ptr<Bar> _bar;
};
