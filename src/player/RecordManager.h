#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// One saved board: every cell value, the score, a score factor, the jewels
// and two flags, kept as the 654-byte "CubeDataRecord".
class RecordManager {
 public:
  static constexpr const char* RECORD_NAME = "CubeDataRecord";
  static constexpr int RECORD_LEN = 654;
  // The record's cell area; a larger board keeps only its first cells.
  static constexpr int MAX_CUBE_NUM = 160;

  static RecordManager* GetInstance();
  static void ResetInstance();

  // Cells of the current board (columns x rows of the board engine), never
  // more than the record holds.
  static int TOTAL_CUBE_NUM();

  void Init();
  void InitDefault();
  void ParseRecord(const std::vector<std::uint8_t>& data);
  void Flush();

  // cubeData is indexed by row, then column.
  void SaveGame(int sf2, int tj, int score, const std::vector<std::vector<int>>& cubeData,
                bool newC);
  void SaveScore(int score);
  void RemoveSavedGame();
  bool HasRecord() const { return hasRecord; }
  int Score() const { return lastScore; }
  bool CubesAllNew() const { return newCubes; }
  int TotalJewels() const { return totalJewels; }
  int ScoreFactor() const;
  void ReadCubeDataFromRecord(std::vector<std::vector<int>>& cubeData) const;

  int Cube(int i) const { return _cubes[i]; }

  bool hasRecord = false;
  int _scoreFactor = 1;
  int lastScore = 0;
  bool newCubes = false;
  int totalJewels = 0;

 private:
  RecordManager() = default;
  static std::unique_ptr<RecordManager> instance_;
  // Fixed at the record's size whatever the board, so a board that changes
  // size between saving and reading never reaches past the array.
  std::array<int, MAX_CUBE_NUM> _cubes{};
};
