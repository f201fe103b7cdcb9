#pragma once

// The drawings of the title, the stage map and the windows, registered with
// the procedural art by sprite name.
class UiArt {
 public:
  static void Register();
};
