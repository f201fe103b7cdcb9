/*
 * A destroyed hint clears the shared pointer only if it still holds it.
 */
#include "ui/GameHint.h"

GameHint* GameHint::instance_ = nullptr;

GameHint::~GameHint() {
  if (instance_ == this) instance_ = nullptr;
}
