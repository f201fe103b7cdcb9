#include "ui/map/FacebookLeaderboardPannel.h"

FacebookLeaderboardPannel* FacebookLeaderboardPannel::instance_ = nullptr;

FacebookLeaderboardPannel::~FacebookLeaderboardPannel() {
  if (instance_ == this) instance_ = nullptr;
}
