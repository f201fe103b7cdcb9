#pragma once

// Pictures of the line-connect drag: the shade over a cell of a struck line.
class LineConnectArt {
 public:
  static void Register();
};
