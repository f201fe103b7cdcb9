#pragma once

// Pictures of the moves: the pop of a destroyed piece and the hint dot.
class MoveArt {
 public:
  static void Register();
};
