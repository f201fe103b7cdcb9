/*
 * Keeps each stage's lock, stars and score, and the highest stage, in the platform settings store
 * under a prefix plus the stage number. Single setters save at once and some also notify the
 * leaderboard or the data server; bulk calls go through RaiseStage and save once after their loop.
 * Outside ResetStageRecords, stored stars, scores and the highest stage only rise. Out-of-range
 * stages read as locked with no stars or score, and writes to them are ignored.
 */
#include <algorithm>
#include <string>

#include "platform/services/Random.h"
#include "platform/services/SettingsStore.h"
#include "services/DataServerManager.h"
#include "stages/StageManager.h"
#include "ui/map/FacebookLeaderboardPannel.h"

namespace {

bool InRange(int stage) { return stage >= 1 && stage <= StageManager::STAGE_NUM; }

std::string Key(const char* prefix, int stage) { return prefix + std::to_string(stage); }

platform::SettingsStore* Store() { return platform::SettingsStore::Current(); }

// Without a store the default comes back, so a stage past the first then reads as locked (default
// 1) with no stars.
int Read(const std::string& key, int def) {
  platform::SettingsStore* store = Store();
  return store ? store->GetInt(key, def) : def;
}

void Write(const std::string& key, int v) {
  if (platform::SettingsStore* store = Store()) store->SetInt(key, v);
}

void Save() {
  if (platform::SettingsStore* store = Store()) store->Save();
}

FacebookLeaderboardPannel* Facebook() { return FacebookLeaderboardPannel::GetInstance(); }

// Raises a stage's stored stars and score, opens it; lowers nothing.
void RaiseStage(int stage, int stars, int score) {
  // Goes straight to the store and not through SetStageLocked, so a bulk raise neither saves nor
  // notifies the leaderboard for each stage.
  Write(Key(StageManager::LOCK_RECORD_PREFIX, stage), 0);
  if (stars > Read(Key(StageManager::STAR_RECORD_PREFIX, stage), 0))
    Write(Key(StageManager::STAR_RECORD_PREFIX, stage), stars);
  if (score > Read(Key(StageManager::SCORE_RECORD_PREFIX, stage), 0))
    Write(Key(StageManager::SCORE_RECORD_PREFIX, stage), score);
}

void RaiseHighest(int v) {
  if (v > Read(StageManager::HIGHEST_STAGE_RECORD_PREFIX, 0))
    Write(StageManager::HIGHEST_STAGE_RECORD_PREFIX, v);
}

}  // namespace

bool StageManager::StageLocked(int stage) {
  if (!InRange(stage)) return true;
  bool locked = Read(Key(LOCK_RECORD_PREFIX, stage), 1) == 1;
  if (stage == 1 && locked) {
    // Stage 1 opens itself when read, so a fresh or reset store still has a place to start; this
    // getter can therefore write and save.
    SetStageLocked(1, false);
    return false;
  }
  return locked;
}

void StageManager::SetStageLocked(int stage, bool locked) {
  if (!InRange(stage)) return;
  // Stage 1 has no stage before it to report as finished.
  if (stage > 1) {
    if (FacebookLeaderboardPannel* fb = Facebook()) fb->NotifyStageFinished(stage - 1);
  }
  Write(Key(LOCK_RECORD_PREFIX, stage), locked ? 1 : 0);
  Save();
}

int StageManager::StageStars(int stage) {
  return InRange(stage) ? Read(Key(STAR_RECORD_PREFIX, stage), 0) : 0;
}

void StageManager::SetStageStars(int stage, int star) {
  if (!InRange(stage) || star <= StageStars(stage)) return;
  Write(Key(STAR_RECORD_PREFIX, stage), star);
  Save();
}

int StageManager::StageScore(int stage) {
  return InRange(stage) ? Read(Key(SCORE_RECORD_PREFIX, stage), 0) : 0;
}

void StageManager::SetStageScore(int stage, int score) {
  if (!InRange(stage) || score <= StageScore(stage)) return;
  Write(Key(SCORE_RECORD_PREFIX, stage), score);
  Save();
  if (FacebookLeaderboardPannel* fb = Facebook()) fb->ConstructScoresLeaderBoard(stage);
}

int StageManager::HighestStage() {
  // A stored STAGE_NUM reads back as STAGE_NUM - 1, while the setters compare with the uncapped
  // value.
  return std::min(Read(HIGHEST_STAGE_RECORD_PREFIX, 0), STAGE_NUM - 1);
}

void StageManager::SetHighestStage(int v) {
  if (v <= Read(HIGHEST_STAGE_RECORD_PREFIX, 0)) return;
  Write(HIGHEST_STAGE_RECORD_PREFIX, v);
  Save();
  if (FacebookLeaderboardPannel* fb = Facebook()) fb->PostMyScoreToFacebook(v);
  if (DataServerManager* server = DataServerManager::GetInstance()) server->UploadUserData();
}

bool StageManager::IsFirst60StagesComplete() { return Read(FIRST_60_STAGES_COMPLETE, 0) > 0; }

void StageManager::First60StagesComplete() {
  Write(FIRST_60_STAGES_COMPLETE, 1);
  Save();
}

void StageManager::SyncToStageByFacebook(int t) {
  // The value comes from Facebook or the data server: keep it on the map.
  t = std::clamp(t, 0, STAGE_NUM);
  // With t = 5, stages 1 to 5 get at least 1 or 2 stars, stage 6 is opened with nothing earned and
  // the highest stage becomes at least 5. At t = STAGE_NUM there is no next stage to open.
  for (int i = 1; i <= t; ++i)
    RaiseStage(i, platform::Random::Current().RangeInclusive(1, 2), SYNCED_STAGE_SCORE);
  if (t + 1 <= STAGE_NUM) RaiseStage(t + 1, 0, 0);
  RaiseHighest(t);
  Save();
}

void StageManager::SetStageRecordsTo(int targetStage) {
  targetStage = std::clamp(targetStage, 0, STAGE_NUM);
  // A target of 5 gives a highest stage of at least 4; a target of 0 gives -1, which RaiseHighest
  // drops.
  RaiseHighest(targetStage - 1);
  for (int i = 1; i <= targetStage; ++i) RaiseStage(i, 1, 0);
  Save();
}

void StageManager::ResetStageRecords() {
  Write(HIGHEST_STAGE_RECORD_PREFIX, 0);
  for (int i = 1; i <= STAGE_NUM; ++i) {
    Write(Key(LOCK_RECORD_PREFIX, i), 1);
    Write(Key(STAR_RECORD_PREFIX, i), 0);
  }
  Save();
}

void StageManager::RecordStageWon(int stage, int stars, int score) {
  SetStageScore(stage, score);
  SetStageStars(stage, stars);
}
