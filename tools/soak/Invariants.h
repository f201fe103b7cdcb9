#pragma once

#include <string>
#include <vector>

class GameEngine;

namespace soak {

// What a sound board keeps. Each returns the faults it found, one line
// each; none on a sound board.

// No two live pieces head to one cell, even mid-move.
std::vector<std::string> CheckClaims(const GameEngine& e);
// On a still board: the grids, the mirror grids and the list of pieces
// tell the same story, and each piece stands in its cell.
std::vector<std::string> CheckAgree(const GameEngine& e);
// On a still board a hole is left only where no piece can come: none stands
// over it, the column above is not open to the top, and it is not topped
// only by blockers that were there when the hole was made (births come in
// under those).
std::vector<std::string> CheckHoles(const GameEngine& e);

// A still board, with nothing falling, moving, breaking or scrolling.
bool Settled(const GameEngine& e);

}  // namespace soak
