#include "services/FacebookPlayer.h"

FacebookPlayer* FacebookPlayer::instance_ = nullptr;

FacebookPlayer::~FacebookPlayer() {
  if (instance_ == this) instance_ = nullptr;
}

void FacebookPlayer::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}
