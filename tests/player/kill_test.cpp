// A player's progress survives the game being killed at any moment of a save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/services/SettingsStore.h"
#include "player/UserManager.h"
#include "stages/StageManager.h"
#include "support/LogCapture.h"
#include "support/SqliteFile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::SettingsStore;

constexpr int kCoinsPerStage = 137;
constexpr int kStartCoins = 2000;

// Wins stage after stage as the game screen records a win: the next stage
// opens, the highest stage rises, the stars and score are kept, the
// clearing run pays its coins and the player moves on. Every step saves.
// Each stage wholly recorded is reported on reportFd.
[[noreturn]] void WinStagesUntilKilled(const fs::path& dir, int reportFd) {
  auto store = SettingsStore::Open(dir);
  SettingsStore::SetCurrent(store.get());
  UserManager* user = UserManager::GetInstance();
  // The player's current stage moves on last: a stage cut short is won again.
  for (int stage = user->Stage(); stage < StageManager::STAGE_NUM; ++stage) {
    StageManager::SetStageLocked(stage + 1, false);
    StageManager::SetHighestStage(stage);
    StageManager::RecordStageWon(stage, 1 + stage % 3, 1000 * stage);
    // Brought to what the stages so far pay, so a stage won again after a
    // kill does not pay twice and every balance tells its stage.
    user->AddCorns(kStartCoins + kCoinsPerStage * stage - user->Corns());
    user->SetStage(stage + 1);
    if (!store->OnDisk() || write(reportFd, &stage, sizeof stage) != sizeof stage) _exit(3);
  }
  _exit(0);
}

// What the store holds after a kill: every stage reported whole, the one in
// flight whole or partly there, and nothing damaged.
void ExpectWholeProgress(const fs::path& dir, int confirmed, int round) {
  SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(confirmed) +
               " stages confirmed");
  testing_support::LogCapture log;
  auto store = SettingsStore::Open(dir);
  SettingsStore::SetCurrent(store.get());
  UserManager::ResetInstance();
  ASSERT_TRUE(store->OnDisk()) << store->Problem();

  const int highest = StageManager::HighestStage();
  ASSERT_GE(highest, confirmed) << "a won stage was lost";
  ASSERT_LE(highest, confirmed + 1);
  for (int s = 1; s < highest; ++s) {
    ASSERT_FALSE(StageManager::StageLocked(s + 1)) << "stage " << s + 1;
    ASSERT_EQ(StageManager::StageStars(s), 1 + s % 3) << "stage " << s;
    ASSERT_EQ(StageManager::StageScore(s), 1000 * s) << "stage " << s;
  }
  // The coins of the last stage may not have been paid yet.
  const int coins = UserManager::GetInstance()->Corns();
  const int paid = (coins - kStartCoins) / kCoinsPerStage;
  ASSERT_EQ(coins, kStartCoins + paid * kCoinsPerStage) << "coins of a half-written record";
  ASSERT_GE(paid, confirmed) << "coins that were saved are gone";
  ASSERT_TRUE(paid == highest || paid == highest - 1) << paid << " paid at stage " << highest;
  const int current = UserManager::GetInstance()->Stage();
  ASSERT_TRUE(current == highest || current == highest + 1) << current;

  // Nothing was damaged, so nothing was kept aside or reset.
  for (const auto& line : log.Lines())
    ASSERT_TRUE(line.rfind("SettingsStore", 0) != 0 && line.rfind("DataManager", 0) != 0 &&
                line != "User data parse record failed.")
        << line;
  ASSERT_FALSE(store->HasKey("UserRecord.bad"));
  ASSERT_FALSE(fs::exists(dir / "settings.db.bad-1"));
  ASSERT_EQ(
      testing_support::SqliteFile::Query(
          dir / "settings.db", "SELECT count(*) FROM sqlite_schema WHERE name = 'settings_bad'"),
      "0\n");
  UserManager::ResetInstance();
  SettingsStore::SetCurrent(nullptr);
}

TEST(KillTest, WonStagesAndTheirCoinsSurviveASigkillMidSave) {
  testing_support::TempDir dir;
  std::mt19937 random(20240521);
  int confirmed = 0;
  for (int round = 0; round < 40; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      WinStagesUntilKilled(dir.path(), fds[1]);
    }
    close(fds[1]);
    // A stage or two goes through, then the kill lands somewhere in the
    // saves of the next ones.
    int stage = 0;
    for (int i = 0; i <= round % 2; ++i) {
      ASSERT_EQ(read(fds[0], &stage, sizeof stage), static_cast<ssize_t>(sizeof stage))
          << "the writer stopped on its own in round " << round;
      confirmed = stage;
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
    while (read(fds[0], &stage, sizeof stage) == static_cast<ssize_t>(sizeof stage))
      confirmed = stage;
    close(fds[0]);
    ExpectWholeProgress(dir.path(), confirmed, round);
    if (HasFatalFailure()) return;
  }
  EXPECT_GE(confirmed, 40);
}

}  // namespace
