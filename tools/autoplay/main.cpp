// Plays stages headless with the autoplay bot and prints one line per play.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "board/GameEngine.h"
#include "stages/StageManager.h"

namespace {

int Usage() {
  std::cerr << "usage: autoplay --stage N [--seed S] [--plays K] [--record FILE] [--board]\n"
               "       autoplay --replay FILE\n";
  return 2;
}

// The last board of a play, top row first: each cell's background code
// ("g" gold, "." plain, "#" wall, else the code) and its piece's kind.
std::string BoardText(const GameEngine& e) {
  const StageManager* s = StageManager::GetInstance();
  std::string out;
  for (int x = e.row - 1; x >= 0; --x) {
    for (int y = 0; y < e.colum; ++y) {
      const int code = s->GetBackgroundBlockType(x, y);
      std::string c = code == 2 || code == 53 ? "g"
                      : code == 0             ? "."
                      : code == 1             ? "#"
                                              : std::to_string(code);
      const int t = e._data.Get(x, y);
      c += t > 0 ? ":" + std::to_string(t) : "";
      // Pads a cell to six characters, or adds one space when it is already that long, so two
      // cells never run together: "g:12" gets two spaces, "53:1204" would get one.
      out += c + std::string(c.size() < 6 ? 6 - c.size() : 1, ' ');
    }
    out += "\n";
  }
  return out;
}

// Accepts the text only if strtoll used it up: "12x" leaves `end` on the x and is refused. Empty
// text needs its own test, since `end` then points at the terminator. `out` is overwritten even on
// failure.
bool ParseInt(const std::string& text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && end != nullptr && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  long long stage = 0, seed = 1, plays = 1;
  std::string record, replay;
  bool board = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument and moves `i` onto it. With none left it returns false, so the
    // option's whole condition fails and the loop falls through to Usage().
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--stage" && value(v) && ParseInt(v, stage)) continue;
    if (arg == "--seed" && value(v) && ParseInt(v, seed)) continue;
    if (arg == "--plays" && value(v) && ParseInt(v, plays)) continue;
    if (arg == "--record" && value(record)) continue;
    if (arg == "--replay" && value(replay)) continue;
    if (arg == "--board") {
      board = true;
      continue;
    }
    return Usage();
  }
  // A replay takes its stage and seed from the file, so it comes before the range check below and
  // ignores the other options.
  if (!replay.empty()) {
    std::ifstream in(replay);
    int rs = 0;
    std::uint64_t rseed = 0;
    std::int64_t frames = 0;
    std::vector<AutoPlayer::PointerEvent> events;
    if (!in || !AutoPlayer::ReadRecord(in, rs, rseed, frames, events)) {
      std::cerr << "autoplay: cannot read replay " << replay << "\n";
      return 1;
    }
    const AutoPlayer::Outcome out = AutoPlayer::Replay(rs, rseed, events, frames);
    std::cout << "grid " << std::hex << out.gridHash << std::dec << "\n" << out.Line() << "\n";
    return 0;
  }
  // `stage` starts at 0, so leaving out --stage ends here too.
  if (stage < 1 || stage > 300 || seed < 0 || plays < 1) return Usage();
  int won = 0;
  for (long long k = 0; k < plays; ++k) {
    std::vector<AutoPlayer::PointerEvent> events;
    // Play k uses seed + k: --seed 5 --plays 3 plays seeds 5, 6 and 7.
    const auto s = static_cast<std::uint64_t>(seed + k);
    std::string last;
    long long frame = 0;
    const auto watch = [&](GameEngine& e) {
      // Builds the text on every 30th call only, so the board printed can be up to 29 calls old,
      // and a play with fewer than 30 calls prints none.
      if (board && ++frame % 30 == 0) last = BoardText(e);
      return true;
    };
    const AutoPlayer::Outcome out = AutoPlayer::Play(
        static_cast<int>(stage), s, record.empty() ? nullptr : &events, AutoPlayer::kMaxFrames, {},
        board ? std::function<bool(GameEngine&)>(watch) : std::function<bool(GameEngine&)>());
    if (board) std::cout << last;
    if (out.won) ++won;
    // Only the first play is recorded, however many are asked for. Its hash is printed in the same
    // form as in replay mode, so the two can be compared.
    if (!record.empty() && k == 0) {
      std::ofstream file(record);
      if (!file || !AutoPlayer::WriteRecord(file, out, events)) {
        std::cerr << "autoplay: cannot write " << record << "\n";
        return 1;
      }
      std::cout << "grid " << std::hex << out.gridHash << std::dec << "\n";
    }
    if (plays > 1) std::cout << out.Line() << "\n";
    if (plays == 1) std::cout << out.Line() << "\n";
  }
  if (plays > 1) std::cout << "won " << won << " of " << plays << "\n";
  return 0;
}
