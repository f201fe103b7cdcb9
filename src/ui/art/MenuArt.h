#pragma once

// The drawings of the menus' buttons and switches, the shops, the boost
// view and the decorations, registered with the procedural art by name.
class MenuArt {
 public:
  static void Register();
};
