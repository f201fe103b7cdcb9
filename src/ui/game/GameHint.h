#pragma once

#include <vector>

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}

// The pointer that shows a possible move: it glides from the first cell of
// the hint through the others, jumps back and repeats until hidden.
class GameHint : public platform::Behaviour {
 public:
  GameHint() = default;
  GameHint(const GameHint& o) : Behaviour(o), tweenTime(o.tweenTime) {}
  ~GameHint() override;

  static GameHint* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }

  void OnEnable() override { FirstEnable(); }
  void Start() override { FirstEnable(); }

  // pointsArray: row and column of each cell, at least two cells.
  virtual void Show(const std::vector<int>& pointsArray);
  virtual void Hide();

  bool Showing() const { return display; }
  const std::vector<int>& Points() const { return points; }

  float tweenTime = 0.5f;
  bool display = false;
  int displayIndex = 1;
  std::vector<int> points;

 private:
  void FirstEnable();
  void TweenToNext();
  void tweenCompleteHandle();
  void PlaceAt(int index);

  static GameHint* _instance;
  platform::Ref<platform::Sprite> _sprite;
  platform::Vec3 _origRotation;
  bool _enabledOnce = false;
};
