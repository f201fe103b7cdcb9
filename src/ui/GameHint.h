#pragma once

#include <array>

// The hint pointer that moves between the two cells of a possible swap.
class GameHint {
 public:
  virtual ~GameHint();

  static GameHint* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  void Start() { instance_ = this; }

  // points: row and column of the first cell, then of the second.
  virtual void Show(const std::array<int, 4>& points) {
    _points = points;
    _showing = true;
  }
  virtual void Hide() { _showing = false; }

  bool Showing() const { return _showing; }
  const std::array<int, 4>& Points() const { return _points; }

 private:
  static GameHint* instance_;
  std::array<int, 4> _points{};
  bool _showing = false;
};
