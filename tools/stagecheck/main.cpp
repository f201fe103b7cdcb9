// stagecheck: checks the stage table against the rules of its design.
//   stagecheck [TABLE]            check (the game's table unless given)
//   stagecheck --print N [TABLE]  print stage N, bottom board row first
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "stages/StageData.h"
#include "stages/StageTableCheck.h"

namespace {

int Usage() {
  std::cerr << "usage: stagecheck [TABLE]\n       stagecheck --print N [TABLE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // 0 stands for checking the table, as stage numbers start at 1.
  int printStage = 0;
  std::string path = StageData::TablePath().string();
  std::size_t i = 0;
  if (i < args.size() && (args[i] == "--help" || args[i] == "-h")) {
    Usage();
    return 0;
  }
  if (i < args.size() && args[i] == "--print") {
    if (i + 1 >= args.size()) return Usage();
    char* end = nullptr;
    long n = std::strtol(args[i + 1].c_str(), &end, 10);
    // Text after the digits leaves *end non-zero. An empty argument parses as 0 and falls to n <
    // 1, and a number too big for long is clamped by strtol and falls to the upper bound.
    if (*end != '\0' || n < 1 || n > StageData::STAGE_COUNT) {
      std::cerr << "stagecheck: stage must be 1 to " << StageData::STAGE_COUNT << "\n";
      return 2;
    }
    printStage = static_cast<int>(n);
    i += 2;
  }
  if (i < args.size()) path = args[i++];
  // Anything left after the one optional path is an error.
  if (i < args.size()) return Usage();

  std::vector<std::string> errors;
  StageData::Table table = StageData::LoadTable(path, errors);
  if (printStage) {
    const StageData::Definition& def = table[static_cast<std::size_t>(printStage)];
    // rows counts the info and extra rows as well, so 2 or fewer means the stage has no board
    // rows; a board of 9 rows has 11.
    if (def.rows <= 2) {
      std::cerr << "stagecheck: stage " << printStage << " is not in " << path << "\n";
      return 1;
    }
    std::cout << StageTableCheck::PrintStage(def);
    return 0;
  }
  // Faults met while loading and rules broken by the loaded table are both listed, and either kind
  // makes the exit code 1.
  for (const auto& e : errors) std::cout << "table: " << e << "\n";
  auto problems = StageTableCheck::Check(table);
  for (const auto& p : problems) std::cout << p.rule << ": " << p.message << "\n";
  if (errors.empty() && problems.empty()) {
    std::cout << "stagecheck: " << path << ": all " << StageData::STAGE_COUNT
              << " stages keep every rule\n";
    return 0;
  }
  return 1;
}
