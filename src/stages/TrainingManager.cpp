#include "stages/TrainingManager.h"

TrainingManager* TrainingManager::instance_ = nullptr;

TrainingManager::~TrainingManager() {
  if (instance_ == this) instance_ = nullptr;
}
