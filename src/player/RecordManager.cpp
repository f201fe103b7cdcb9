/*
 * Holds one saved board in memory and mirrors it to a fixed-length byte record through DataManager
 * and ByteRecord. The first GetInstance loads and parses the record; data of the wrong length is
 * replaced by defaults that are written out at once. The saving methods change the fields and then
 * call Flush, which merges them into the stored bytes. How many cells are copied depends on the
 * board engine's current size, so with no engine SaveGame and ReadCubeDataFromRecord touch no
 * cells.
 */
#include "player/RecordManager.h"

#include <algorithm>
#include <string>

#include "board/GameEngine.h"
#include "platform/services/Log.h"
#include "player/ByteRecord.h"
#include "player/DataManager.h"

std::unique_ptr<RecordManager> RecordManager::instance_;

namespace {

// The cells come first: 160 of them at 4 bytes each fill bytes 0 to 639. A flag takes 1 byte and a
// number 4, so the last field covers bytes 650 to 653 and the record is 654 bytes long.
constexpr int kHasRecordOffset = 640;
constexpr int kScoreFactorOffset = 641;
constexpr int kLastScoreOffset = 645;
constexpr int kNewCubesOffset = 649;
constexpr int kTotalJewelsOffset = 650;
constexpr int kEmptyCell = -2;

// Zero without an engine. Callers divide by it only inside loops over TOTAL_CUBE_NUM, which is
// then zero too.
int Columns() {
  auto* engine = GameEngine::GetInstance();
  return engine ? engine->colum : 0;
}

}  // namespace

RecordManager* RecordManager::GetInstance() {
  if (!instance_) {
    instance_.reset(new RecordManager());
    instance_->_cubes.fill(kEmptyCell);
    instance_->Init();
  }
  return instance_.get();
}

void RecordManager::ResetInstance() { instance_.reset(); }

int RecordManager::TOTAL_CUBE_NUM() {
  auto* engine = GameEngine::GetInstance();
  if (!engine || engine->colum <= 0 || engine->row <= 0) return 0;
  return std::min(engine->colum * engine->row, MAX_CUBE_NUM);
}

void RecordManager::Init() { ParseRecord(DataManager::loadRecord(RECORD_NAME)); }

void RecordManager::InitDefault() {
  hasRecord = false;
  _scoreFactor = 1;
  lastScore = 0;
  newCubes = false;
  totalJewels = 0;
  _cubes.fill(kEmptyCell);
}

void RecordManager::ParseRecord(const std::vector<std::uint8_t>& data) {
  if (data.size() != static_cast<std::size_t>(RECORD_LEN)) {
    platform::Log::Write("Record", "cube data parse failed.");
    // Must come before Flush, which saves the defaults under the same record name.
    DataManager::KeepDamagedRecord(RECORD_NAME, RECORD_LEN);
    InitDefault();
    Flush();
    return;
  }
  platform::Log::Write("User", "data parse record succeed.");
  // The whole cell area, so that a record read before the board has its size
  // still holds its cells when it is written back.
  for (int i = 0; i < MAX_CUBE_NUM; ++i) _cubes[i] = ByteRecord::GetInt32(data, 4 * i);
  hasRecord = ByteRecord::GetBool(data, kHasRecordOffset);
  _scoreFactor = ByteRecord::GetInt32(data, kScoreFactorOffset);
  lastScore = ByteRecord::GetInt32(data, kLastScoreOffset);
  newCubes = ByteRecord::GetBool(data, kNewCubesOffset);
  totalJewels = ByteRecord::GetInt32(data, kTotalJewelsOffset);
}

void RecordManager::Flush() {
  // Cells past the current board (a smaller board, or none built yet) keep
  // what the stored record holds for them.
  std::vector<std::uint8_t> data = DataManager::loadRecord(RECORD_NAME);
  if (data.size() != static_cast<std::size_t>(RECORD_LEN)) data.assign(RECORD_LEN, 0);
  const int n = TOTAL_CUBE_NUM();
  for (int i = 0; i < n; ++i) ByteRecord::PutInt32(data, 4 * i, _cubes[i]);
  ByteRecord::PutBool(data, kHasRecordOffset, hasRecord);
  ByteRecord::PutInt32(data, kScoreFactorOffset, _scoreFactor);
  ByteRecord::PutInt32(data, kLastScoreOffset, lastScore);
  ByteRecord::PutBool(data, kNewCubesOffset, newCubes);
  ByteRecord::PutInt32(data, kTotalJewelsOffset, totalJewels);
  DataManager::saveRecord(RECORD_NAME, data);
}

void RecordManager::SaveGame(int sf2, int tj, int score,
                             const std::vector<std::vector<int>>& cubeData, bool newC) {
  hasRecord = true;
  _scoreFactor = sf2;
  lastScore = score;
  newCubes = newC;
  totalJewels = tj;
  const int n = TOTAL_CUBE_NUM();
  const int columns = Columns();
  // Cells are numbered row by row: with 7 columns, cell 16 is row 2, column 2. A cell that
  // cubeData lacks keeps its former value in _cubes.
  for (int i = 0; i < n; ++i) {
    const std::size_t r = i / columns;
    const std::size_t c = i % columns;
    if (r < cubeData.size() && c < cubeData[r].size()) _cubes[i] = cubeData[r][c];
  }
  Flush();
}

void RecordManager::SaveScore(int score) {
  lastScore = score;
  Flush();
}

// Only the flag is cleared; the cells, score, factor and jewels stay in the record until a later
// save replaces them.
void RecordManager::RemoveSavedGame() {
  platform::Log::Write("RecordManager", "RemoveSavedGame() enter");
  hasRecord = false;
  Flush();
}

int RecordManager::ScoreFactor() const {
  platform::Log::Write("RecordManager", " _scoreFactor=" + std::to_string(_scoreFactor));
  return _scoreFactor;
}

// The caller must give cubeData its rows and columns first, since nothing here resizes it; cells
// that fall outside are logged but not copied.
void RecordManager::ReadCubeDataFromRecord(std::vector<std::vector<int>>& cubeData) const {
  const int n = TOTAL_CUBE_NUM();
  const int columns = Columns();
  for (int i = 0; i < n; ++i) {
    std::string line = "[";
    line += std::to_string(i);
    line += "]=";
    line += std::to_string(_cubes[i]);
    platform::Log::Write("RecordManager", line);
    const std::size_t r = i / columns;
    const std::size_t c = i % columns;
    if (r < cubeData.size() && c < cubeData[r].size()) cubeData[r][c] = _cubes[i];
  }
}
