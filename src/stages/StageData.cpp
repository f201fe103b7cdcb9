/*
 * Reads the text table of stages once, on first use, and answers questions about the stage loaded
 * last. The parser turns each stage into one Definition: board rows, then an info row, then an
 * extra row. GetStageData picks a definition, copies its board into the caller's grid and
 * remembers it in _data. The getters after it read _data, so they describe that stage, and give
 * neutral answers while none is loaded. Problems in the table are collected as text and leave the
 * stage concerned empty or reported, without stopping the load.
 */
#include "stages/StageData.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "board/GameEngine.h"
#include "platform/services/Log.h"

// Owns the single instance. Pointers from GetInstance and Stage dangle once ResetInstance has run.
std::unique_ptr<StageData> StageData::instance_;
std::filesystem::path StageData::tablePath_;

namespace {

// Strips blanks at both ends, including the carriage return that getline leaves on files with
// Windows line ends. A string of blanks only gives an empty one.
std::string Trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

// Splits on blanks; false when a word is not a whole 32-bit integer.
bool ParseInts(const std::string& text, std::vector<int>& out) {
  // Empty text succeeds with no numbers, so callers check the count themselves. On failure, out
  // keeps the numbers read before the bad word.
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    if (*p == ' ' || *p == '\t') {
      ++p;
      continue;
    }
    int v = 0;
    auto [next, ec] = std::from_chars(p, end, v);
    // The number must end at a blank or at the end of the text: "12x" parses as 12 but stops at x,
    // so it fails. A value too large for int fails through ec.
    if (ec != std::errc() || (next < end && *next != ' ' && *next != '\t')) return false;
    out.push_back(v);
    p = next;
  }
  return true;
}

}  // namespace

StageData* StageData::GetInstance() {
  if (!instance_) {
    instance_.reset(new StageData());
    instance_->stages_ = LoadTable(TablePath(), instance_->loadErrors_);
    // A few lines say what is wrong; stagecheck lists it all.
    const auto& errors = instance_->loadErrors_;
    // With 5 errors, three are logged and the last line says "and 2 more problems".
    for (std::size_t i = 0; i < errors.size() && i < 3; ++i)
      platform::Log::Warn("StageData", errors[i]);
    if (errors.size() > 3)
      platform::Log::Warn("StageData",
                          "and " + std::to_string(errors.size() - 3) + " more problems");
  }
  return instance_.get();
}

void StageData::ResetInstance() { instance_.reset(); }

// Takes effect at the next load only. Call it before the first GetInstance, or follow it with
// ResetInstance.
void StageData::SetTablePath(const std::filesystem::path& path) { tablePath_ = path; }

std::filesystem::path StageData::TablePath() {
  if (!tablePath_.empty()) return tablePath_;
  return std::filesystem::path(BRIMVALE_ASSET_DIR) / "stages.txt";
}

StageData::Table StageData::LoadTable(const std::filesystem::path& path,
                                      std::vector<std::string>& errors) {
  std::ifstream in(path);
  if (!in) {
    errors.push_back("cannot read the stage table " + path.string());
    // Even without a file the table has its full size, with empty definitions, so indexing by
    // stage number still works.
    return Table(STAGE_COUNT + 1);
  }
  return ParseTable(in, errors);
}

StageData::Table StageData::ParseTable(std::istream& in, std::vector<std::string>& errors) {
  // Indexed by stage number, which starts at 1; element 0 stays empty.
  Table table(STAGE_COUNT + 1);
  int lineNo = 0;
  int stage = 0;  // the stage being read, 0 between stages
  int stageLine = 0;
  std::vector<std::vector<int>> board;  // top row first, as written
  std::vector<int> info, extra;
  auto fail = [&](int line, const std::string& what) {
    errors.push_back("line " + std::to_string(line) + ": " + what);
  };
  // Stores the stage being read if it has all its parts, then clears the buffers for the next one.
  // Between stages it does nothing.
  auto finish = [&]() {
    if (stage == 0) return;
    if (info.empty() || extra.empty()) {
      fail(stageLine, "stage " + std::to_string(stage) + " has no info or extra row");
    } else if (board.empty()) {
      fail(stageLine, "stage " + std::to_string(stage) + " has no board rows");
    } else {
      Definition def;
      // The info and extra rows count too: 9 board rows give rows = 11. A finished definition
      // therefore has at least 3, and 0 marks a stage not defined.
      def.rows = static_cast<int>(board.size()) + 2;
      // The file lists the top row first, but cells are stored from the bottom row up, so the rows
      // are appended in reverse.
      for (auto it = board.rbegin(); it != board.rend(); ++it)
        def.cells.insert(def.cells.end(), it->begin(), it->end());
      def.cells.insert(def.cells.end(), info.begin(), info.end());
      def.cells.insert(def.cells.end(), extra.begin(), extra.end());
      table[static_cast<std::size_t>(stage)] = std::move(def);
    }
    stage = 0;
    board.clear();
    info.clear();
    extra.clear();
  };

  std::string raw;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Everything from # on is a comment. Without a # find gives npos, and substr then keeps the
    // whole line.
    std::string line = Trim(std::string_view(raw).substr(0, raw.find('#')));
    if (line.empty()) continue;
    std::string word = line.substr(0, line.find_first_of(" \t"));
    std::string rest = Trim(std::string_view(line).substr(word.size()));
    if (word == "stage") {
      // A new stage line also closes a stage that never got its extra row, which reports what it
      // lacks.
      finish();
      std::vector<int> n;
      if (!ParseInts(rest, n) || n.size() != 1 || n[0] < 1 || n[0] > STAGE_COUNT) {
        fail(lineNo, "bad stage number \"" + rest + "\"");
        stage = -1;  // skip its rows
        continue;
      }
      if (table[static_cast<std::size_t>(n[0])].rows != 0) {
        fail(lineNo, "stage " + std::to_string(n[0]) + " is defined twice");
        stage = -1;
        continue;
      }
      stage = n[0];
      stageLine = lineNo;
      continue;
    }
    if (stage < 0) {
      if (word == "extra") stage = 0;
      continue;
    }
    if (stage == 0) {
      fail(lineNo, "row outside a stage");
      continue;
    }
    bool isInfo = word == "info", isExtra = word == "extra";
    std::vector<int> values;
    // Info and extra rows start with a keyword, so only the rest is numbers. On a board row the
    // first word is itself a cell, so the whole line is parsed.
    if (!ParseInts(isInfo || isExtra ? rest : line, values) ||
        values.size() != static_cast<std::size_t>(COLUMNS)) {
      fail(lineNo, "stage " + std::to_string(stage) + ": a row needs 8 whole numbers");
      stage = -1;
      continue;
    }
    if (isInfo) {
      if (!info.empty()) fail(lineNo, "stage " + std::to_string(stage) + ": second info row");
      info = values;
    } else if (isExtra) {
      if (info.empty()) fail(lineNo, "stage " + std::to_string(stage) + ": extra before info");
      extra = values;
      // The extra row ends a stage, so it has to come last.
      finish();
    } else if (!info.empty()) {
      fail(lineNo, "stage " + std::to_string(stage) + ": board row after the info row");
    } else if (board.size() + 2 >= static_cast<std::size_t>(GRID_ROWS)) {
      // The working grid holds no more.
      fail(lineNo, "stage " + std::to_string(stage) + ": more board rows than the grid holds");
      stage = -1;
    } else {
      board.push_back(values);
    }
  }
  if (stage > 0) fail(stageLine, "stage " + std::to_string(stage) + " is not finished");
  // A stage rejected above is still empty here, so it is listed as missing besides its own error.
  for (int s = 1; s <= STAGE_COUNT; ++s) {
    if (table[static_cast<std::size_t>(s)].rows == 0)
      errors.push_back("stage " + std::to_string(s) + " is missing");
  }
  return table;
}

// Mine codes 80 to 82 fall in the excluded range, so GetStageJewelsNum does not count them.
bool StageData::IsPlayableCode(int code) {
  return code != BACKGROUND_WALL && !(code >= 71 && code <= 82);
}

bool StageData::IsMudCode(int code) {
  switch (code) {
    case 10:
    case 16:
    case 17:
    case 18:
    case 22:
    case 23:
    case 24:
    case 25:
    case 27:
    case 28:
    case 29:
    case 30:
      return true;
    default:
      // Together with the cases above, this leaves out 19 to 21, 26 and 31 to 33.
      return code >= 34 && code <= 45;
  }
}

// GetMushroomTarget counts by this list, so a new mushroom code has to be added here as well.
bool StageData::IsMushroomCode(int code) {
  switch (code) {
    case BACKGROUND_MUSHROOM:
    case BACKGROUND_MUSHROOM_1:
    case BACKGROUND_MUSHROOM_2:
    case BACKGROUND_MUSHROOM_MUD:
    case BACKGROUND_MUSHROOM_MUD_1:
    case BACKGROUND_MUSHROOM_MUD_2:
    case BACKGROUND_MUSHROOM_1_MUD:
    case BACKGROUND_MUSHROOM_1_MUD_1:
    case BACKGROUND_MUSHROOM_1_MUD_2:
    case BACKGROUND_MUSHROOM_2_MUD:
    case BACKGROUND_MUSHROOM_2_MUD_1:
    case BACKGROUND_MUSHROOM_2_MUD_2:
      return true;
    default:
      return false;
  }
}

// Null for a number out of range and for a stage that failed to load. The pointer leads into
// stages_, so it is not the caller's to free.
const StageData::Definition* StageData::Stage(int stage) const {
  if (stage < 1 || stage > STAGE_COUNT || static_cast<std::size_t>(stage) >= stages_.size())
    return nullptr;
  const Definition& d = stages_[static_cast<std::size_t>(stage)];
  return d.rows > 2 ? &d : nullptr;
}

int StageData::GetStageData(int stage, Grid& targetData, int& stageMode, int& moves) {
  const Definition* def = Stage(stage);
  if (!def) {
    // Forgetting the previous stage keeps the getters from answering for it. The caller's grid is
    // left untouched.
    _data = nullptr;
    stageMode = 0;
    moves = 0;
    return 0;
  }
  _data = def;
  int walls = 0;
  // Only the board's own rows are written; grid rows above them keep what they held. The parser
  // admits at most GRID_ROWS - 2 board rows.
  for (int r = 0; r < def->BoardRows(); ++r) {
    for (int c = 0; c < COLUMNS; ++c) {
      int code = def->At(r, c);
      targetData[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = code;
      if (code == 1 || code == 8 || code == 9 || code == 19 || code == 20) ++walls;
    }
  }
  stageMode = def->Info(0);
  moves = def->Info(1);
  return walls;
}

int StageData::GetStageRow() const { return _data ? _data->BoardRows() : 0; }
int StageData::GetStageColum() const { return _data ? COLUMNS : 0; }

int StageData::GetStageTargetScore(int& targetScore, int& stageFullScore) const {
  targetScore = _data ? _data->Info(2) : 0;
  stageFullScore = _data ? _data->Info(3) : 0;
  return targetScore;
}

int StageData::GetToppestRow() const { return _data ? _data->Info(5) : 0; }
int StageData::GetCubeTypeCount() const { return _data ? _data->Info(7) : 0; }
// These four read the same info cell, as do GetRescueTarget, GetColorSeq and the first gather
// type. Nothing here checks the stage mode, so the caller must choose the getter that fits the
// stage.
int StageData::GetDiamondTarget() const { return _data ? _data->Info(4) : 0; }
int StageData::GetEggTarget() const { return _data ? _data->Info(4) : 0; }
int StageData::GetFlowerTarget() const { return _data ? _data->Info(4) : 0; }
int StageData::GetPigTarget() const { return _data ? _data->Info(4) : 0; }

int StageData::GetRescueTarget(int& rescueCredit1, int& rescueCredit2) const {
  rescueCredit1 = _data ? _data->Info(5) : 0;
  rescueCredit2 = _data ? _data->Info(6) : 0;
  return _data ? _data->Info(4) : 0;
}

int StageData::GetColorSeq(std::array<int, 7>& colorSeq) const {
  // Without a stage colorSeq is left as it was, unlike the getters that set their outputs to 0.
  if (!_data) return 0;
  for (int i = 0; i < 7; ++i) colorSeq[static_cast<std::size_t>(i)] = _data->Extra(i);
  return _data->Info(4);
}

void StageData::GetStageGatherType(int& t1, int& t2, int& t3) const {
  t1 = _data ? _data->Info(4) : 0;
  t2 = _data ? _data->Info(5) : 0;
  t3 = _data ? _data->Info(6) : 0;
}

// The amounts come back through the references, in the order of the types from GetStageGatherType.
int StageData::GetStageGatherTarget(int& t1, int& t2, int& t3) const {
  t1 = _data ? _data->Extra(0) : 0;
  t2 = _data ? _data->Extra(1) : 0;
  t3 = _data ? _data->Extra(2) : 0;
  return 0;
}

int StageData::GetStageCaseTarget() const { return _data ? _data->Extra(7) : 0; }

bool StageData::DiamondForbiddenBirthInColum(int c) const {
  // With no stage or a column off the board the answer is "forbidden", so no diamond is allowed
  // there.
  if (!_data || c < 0 || c >= COLUMNS) return true;
  return _data->Extra(c) != 0;
}

// Counts the board cells that satisfy pred and remembers the result per kind. The memo does not
// know the predicate, so each kind must keep to one predicate and one allRows setting.
template <typename Pred>
int StageData::CountBoard(CountKind kind, Pred pred, bool allRows) const {
  if (!_data) return 0;
  // The engine's size is the current board's after every load; stay inside
  // the definition whatever it says.
  int rows = _data->BoardRows(), cols = COLUMNS;
  if (GameEngine* engine = GameEngine::GetInstance()) {
    if (!allRows) rows = std::min(rows, engine->row);
    cols = std::min(cols, engine->colum);
  }
  CountMemo& memo = countMemos_[static_cast<std::size_t>(kind)];
  // A different stage or engine size misses the memo and counts again. If the engine shrinks from
  // 9 rows to 7, the count for 9 is not reused.
  if (memo.data == _data && memo.rows == rows && memo.cols == cols) return memo.n;
  int n = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (pred(_data->At(r, c))) ++n;
  memo = {_data, rows, cols, n};
  return n;
}

int StageData::GetEnemyTarget() const {
  return CountBoard(
      COUNT_ENEMY, [](int v) { return v >= 13 && v <= 15; }, false);
}
int StageData::GetMushroomTarget() const {
  return CountBoard(COUNT_MUSHROOM, IsMushroomCode, false);
}
// Passes allRows, so mines in rows beyond the engine's current height are counted too.
int StageData::GetStageMineNum() const {
  return CountBoard(
      COUNT_MINE, [](int v) { return v >= 80 && v <= 82; }, true);
}
int StageData::GetStageCaseNum() const {
  return CountBoard(
      COUNT_CASE, [](int v) { return v >= 55 && v <= 59; }, false);
}
int StageData::GetStageJewelsNum() const { return CountBoard(COUNT_JEWELS, IsPlayableCode, false); }
int StageData::GetStageTargetMud() const { return CountBoard(COUNT_MUD, IsMudCode, false); }
