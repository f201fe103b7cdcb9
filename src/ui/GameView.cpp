/*
 * A destroyed view clears the shared pointer only if it still holds it.
 */
#include "ui/GameView.h"

GameView* GameView::instance_ = nullptr;

GameView::~GameView() {
  if (instance_ == this) instance_ = nullptr;
}
