// The stage table as the loader reads it: any text gives a table and a list
// of problems, never a crash, and every kept stage has all its cells.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "stages/StageData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> errors;
  const StageData::Table table = StageData::ParseTable(in, errors);
  long sum = 0;
  for (const StageData::Definition& d : table) {
    if (d.rows == 0) continue;
    if (d.rows < 2 || d.cells.size() != static_cast<std::size_t>(d.rows) * StageData::COLUMNS)
      std::abort();
    for (int r = 0; r < d.rows; ++r)
      for (int c = 0; c < StageData::COLUMNS; ++c) sum += d.At(r, c);
    sum += d.Info(0) + d.Extra(StageData::COLUMNS - 1);
  }
  // Kept, so the reads above are not optimised away.
  [[maybe_unused]] static volatile long sink;
  sink = sum;
  return 0;
}
