/*
 * Lets AutoPlayer play seven stages from a test table and expects a win with each of three seeds.
 * The fixture swaps the table's path in StageData around every case and puts the old one back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/AutoPlayer.h"
#include "stages/StageData.h"

namespace {

// The stages of tests/data/stages_living.txt, one per mode that the game's
// own table never uses.
struct LivingStage {
  int stage;
  const char* mode;
};

// GoogleTest finds this by argument-dependent lookup and prints the mode in failures instead of
// the struct's raw bytes.
void PrintTo(const LivingStage& s, std::ostream* os) { *os << s.mode; }

class LivingStagesTest : public ::testing::TestWithParam<LivingStage> {
 protected:
  void SetUp() override {
    oldTable_ = StageData::TablePath();
    StageData::SetTablePath(std::filesystem::path(BRIMVALE_TEST_DATA_DIR) / "stages_living.txt");
    // The reset follows the path change here and in TearDown, so an instance built afterwards
    // starts with the new path already set.
    StageData::ResetInstance();
  }
  void TearDown() override {
    StageData::SetTablePath(oldTable_);
    StageData::ResetInstance();
  }
  std::filesystem::path oldTable_;
};

TEST_P(LivingStagesTest, TheBotWinsOverSeveralSeeds) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    const AutoPlayer::Outcome out = AutoPlayer::Play(GetParam().stage, seed);
    EXPECT_TRUE(out.won) << out.Line();
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, LivingStagesTest,
                         ::testing::Values(LivingStage{2, "Enemies"}, LivingStage{3, "Flowers"},
                                           LivingStage{4, "Mushrooms"},
                                           LivingStage{5, "BugsAndIceOnMud"},
                                           LivingStage{6, "Rescue"},
                                           LivingStage{7, "RescueFromMud"}, LivingStage{8, "Pigs"}),
                         [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
